/*
 * Keeps lines in a vector in the order added, handing out copies.
 */
#include "platform/string_list.h"

#include <stdexcept>

void TStringList::Clear()
{
    lines_.clear();
}

void TStringList::Add(const std::string& line)
{
    lines_.push_back(line);
}

int TStringList::Count() const
{
    return static_cast<int>(lines_.size());
}

std::string TStringList::Get(int index) const
{
    // Checked before the cast, which would turn -1 into a huge index.
    if (index < 0 || index >= Count())
        throw std::out_of_range("TStringList::Get: index out of range");
    return lines_[static_cast<std::size_t>(index)];
}
