/*
 * Copies names between a vector, counted from 0, and an arrstr, filled from entry 1: names[2] and
 * entry 3 hold the same name.
 */
#include "name_arrays.h"

arrstr ListOf(const std::vector<std::string>& names)
{
    arrstr list;
    for (std::size_t i = 0; i < names.size(); ++i)
        list[static_cast<int>(i) + 1] = names[i];
    return list;
}

std::vector<std::string> FirstOf(const arrstr& list, int count)
{
    std::vector<std::string> names;
    for (int i = 1; i <= count; ++i)
        names.push_back(list[i]);
    return names;
}
