#pragma once

#include "names/arrstr.h"
#include "platform/text_file.h"

#include <cstdint>

class TStrings;

// The names the program works on, with their load, listing and ordering.
// The main window derives from it and so owns the fields and operations; it
// tells, through NameLines, where the names are listed.
class TNameList {
public:
    static constexpr const char* FileName = "Names.txt";

    TNameList(const TNameList&) = delete;
    TNameList& operator=(const TNameList&) = delete;

    // Loads FileName from the working directory into names[1], names[2], …
    // and counts them in iCount. Raises EInOutError when a file step fails.
    void ReadNames(arrstr& names);
    // Appends names[1] to names[iCount] to NameLines().
    void ShowNames(arrstr& names);
    // Puts names[1] to names[iCount] in ascending byte order.
    void SortNames(arrstr& names);

    TextFile tNames;
    arrstr arrNames;
    std::int32_t iCount = 0;

protected:
    TNameList() = default;
    virtual ~TNameList() = default;

    virtual TStrings& NameLines() = 0;

private:
    void LoadLines(arrstr& names);
    // Closes the file after a failed load and raises the failure again.
    [[noreturn]] void AbandonLoad();
};
