#pragma once

#include "platform/strings.h"

#include <string>
#include <vector>

// Lines kept in memory, byte for byte.
class TStringList : public TStrings {
public:
    void Clear() override;
    void Add(const std::string& line) override;
    int Count() const;
    // Line i, counted from 0.
    std::string Get(int index) const;

private:
    std::vector<std::string> lines_;
};
