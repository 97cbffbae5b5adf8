/*
 * Makes numbered test input and checks loads that must fail. A failing load has to throw
 * EInOutError, and afterwards the list is empty and the process holds as many handles as before.
 */
#include "name_list_fixture.h"
#include "open_handles.h"
#include "platform/in_out_error.h"

#include <filesystem>

std::string NumberedLines(int count, const std::string& terminator)
{
    std::string text;
    for (int i = 1; i <= count; ++i)
        text += "name" + std::to_string(i) + terminator;
    return text;
}

void NameListTest::expectLoadFails(int code, const std::string& message)
{
    try {
        read();
        ADD_FAILURE() << "the load must fail with " << message;
    } catch (const EInOutError& e) {
        EXPECT_EQ(e.ErrorCode, code);
        EXPECT_EQ(e.Message(), message);
    }
}

void OpenFailures::expectFailureLeavesTheListEmpty()
{
    write("Old\nNames\n");
    read();
    // Without two names here, the empty list below would prove nothing.
    ASSERT_EQ(list.iCount, 2);
    std::filesystem::remove(dir.path() / TNameList::FileName);
    GetParam().prepare(dir);

    // Counted after prepare, so that a handle it keeps is not blamed on the load.
    const int before = OpenHandleCount();
    expectLoadFails(GetParam().code, GetParam().message);
    EXPECT_EQ(list.iCount, 0);
    EXPECT_EQ(OpenHandleCount(), before);
    list.ShowNames(list.arrNames);
    EXPECT_TRUE(list.shown().empty());
}
