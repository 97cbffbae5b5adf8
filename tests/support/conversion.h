#pragma once

#include <ostream>
#include <string>

// A row of a table of cases: a text in and the text it must become.
struct Conversion {
    const char* name;
    std::string from;
    std::string to;

    friend void PrintTo(const Conversion& row, std::ostream* out) { *out << row.name; }
};
