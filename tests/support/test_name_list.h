/*
 * Runs TNameList without a window: NameLines hands the base class a string list in memory. Tests
 * then compare what was loaded, through counted, with what was displayed, through shown.
 */
#pragma once

#include "names/name_list.h"
#include "platform/string_list.h"

#include <string>
#include <vector>

// The name list with an in-memory pane in place of the window's.
class TestNameList : public TNameList {
public:
    TStringList lines;

    std::vector<std::string> counted() const
    {
        std::vector<std::string> names;
        // Entries start at 1 and iCount is the last one in use, whereas the lines below start at
        // 0.
        for (int i = 1; i <= iCount; ++i)
            names.push_back(arrNames[i]);
        return names;
    }

    std::vector<std::string> shown() const
    {
        std::vector<std::string> all;
        for (int i = 0; i < lines.Count(); ++i)
            all.push_back(lines.Get(i));
        return all;
    }

protected:
    TStrings& NameLines() override { return lines; }
};
