#pragma once

#include <string>

// A list of lines, as the output pane and the in-memory list offer it.
class TStrings {
public:
    virtual ~TStrings() = default;

    virtual void Clear() = 0;
    // Appends one line as the new last line.
    virtual void Add(const std::string& line) = 0;

protected:
    TStrings() = default;
    TStrings(const TStrings&) = default;
    TStrings& operator=(const TStrings&) = default;
};
