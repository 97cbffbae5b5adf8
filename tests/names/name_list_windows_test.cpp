// Failures as Windows stages them: its own error codes, its sharing rules.

#include "names/name_list.h"
#include "platform/in_out_error.h"

#include "file_handle_windows.h"
#include "name_list_fixture.h"
#include "open_handles.h"
#include "row_name.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <filesystem>
#include <string>

namespace fs = std::filesystem;

TEST_P(OpenFailures, RaiseTheSystemsCodeAndLeaveTheListEmpty)
{
    expectFailureLeavesTheListEmpty();
}

// 2 and 5 are the system's own ERROR_FILE_NOT_FOUND and ERROR_ACCESS_DENIED. The empty lambda
// leaves the folder without the file.
INSTANTIATE_TEST_SUITE_P(NamesFile, OpenFailures,
    ::testing::Values(
        OpenFailureCase{"Missing", [](const ScratchDir&) {}, 2, "File not found"},
        OpenFailureCase{"Folder", [](const ScratchDir& dir) { fs::create_directory(dir.path() / TNameList::FileName); },
            5, "File access denied"}),
    RowName());

TEST_F(NameListTest, SecondHandleOpenForWritingIsASharingViolation)
{
    write("Ann\r\nBob\r\n");
    {
        // The writer lives only in this inner block: the first load meets it and gets 32,
        // ERROR_SHARING_VIOLATION, while the second runs after its scope has ended and must
        // succeed.
        const FileHandle writer = OpenForWriting(TNameList::FileName);
        ASSERT_TRUE(writer.valid());
        expectLoadFails(32, "I/O error 32");
        EXPECT_EQ(list.iCount, 0);
    }
    read();
    EXPECT_EQ(list.counted(), (std::vector<std::string>{"Ann", "Bob"}));
}

TEST_F(NameListTest, OthersMayReadTheFileWhileItLoads)
{
    write("Ann\r\n");
    // This handle reads and shares reading only, so the load gets through just when it asks for no
    // write access and itself lets others read.
    const FileHandle reader(::CreateFileA(TNameList::FileName, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
        FILE_ATTRIBUTE_NORMAL, nullptr));
    ASSERT_TRUE(reader.valid());
    read();
    EXPECT_EQ(list.counted(), std::vector<std::string>{"Ann"});
}
