#pragma once

#include <array>
#include <string>

// Twenty names, indexed 1 to 20. An index outside that range throws
// std::out_of_range instead of reaching past the array.
class arrstr {
public:
    static constexpr int Low = 1;
    static constexpr int High = 20;

    std::string& operator[](int index) { return items_.at(slot(index)); }
    const std::string& operator[](int index) const { return items_.at(slot(index)); }

private:
    static std::size_t slot(int index)
    {
        // Indices below Low wrap to huge values, which at() rejects.
        return static_cast<std::size_t>(index - Low);
    }

    std::array<std::string, High - Low + 1> items_;
};
