#include "names/name_list.h"
#include "names/ordering.h"
#include "platform/exception.h"
#include "platform/in_out_error.h"
#include "platform/strings.h"

#include <string>

namespace {

Exception tooManyNames()
{
    return Exception("Too many names: only the first " + std::to_string(arrstr::High) + " of "
                     + TNameList::FileName + " were read");
}

} // namespace

void TNameList::ReadNames(arrstr& names)
{
    iCount = 0;
    tNames.AssignFile(FileName);
    tNames.Reset();
    try {
        LoadLines(names);
        tNames.CloseFile();
    } catch (const EInOutError& e) {
        // Names read before a writer broke in may belong to another version
        // of the file than those after: none of them is kept.
        if (e.ErrorCode == EInOutError::SharingViolation)
            iCount = 0;
        AbandonLoad();
    } catch (...) {
        AbandonLoad();
    }
}

void TNameList::AbandonLoad()
{
    // A failed load must not keep the file open: repeated failures would
    // otherwise run the process out of descriptors.
    tNames.Abandon();
    throw;
}

void TNameList::LoadLines(arrstr& names)
{
    while (!tNames.Eof()) {
        if (iCount == arrstr::High)
            throw tooManyNames();
        ++iCount;
        tNames.Readln(names[iCount]);
    }
}

void TNameList::ShowNames(arrstr& names)
{
    const std::int32_t count = iCount;
    TStrings& lines = NameLines();
    for (std::int32_t i = 1; i <= count; ++i)
        lines.Add(names[i]);
}

void TNameList::SortNames(arrstr& names)
{
    SortAtoZ(names, iCount);
}
