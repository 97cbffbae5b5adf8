/*
 * Checks how an error code becomes a message: some codes have a text of their own, and the others,
 * 0 included, read "I/O error" and the number. Each row builds an EInOutError from its code alone,
 * then compares the stored code, Message() and what().
 */
#include "platform/in_out_error.h"

#include "row_name.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

struct MessageCase {
    const char* name;
    int code;
    std::string message;

    friend void PrintTo(const MessageCase& row, std::ostream* out) { *out << row.name; }
};

class InOutErrorMessages : public ::testing::TestWithParam<MessageCase> { };

TEST_P(InOutErrorMessages, CodePicksTheMessage)
{
    const EInOutError error(GetParam().code);
    EXPECT_EQ(error.ErrorCode, GetParam().code);
    EXPECT_EQ(error.Message(), GetParam().message);
    EXPECT_EQ(std::string(error.what()), GetParam().message);
}

// SystemErrorBase + 5 must read 1005 and not borrow the text of code 5: the two ranges stay apart.
INSTANTIATE_TEST_SUITE_P(Codes, InOutErrorMessages,
    ::testing::Values(
        MessageCase{"FileNotFound", 2, "File not found"},
        MessageCase{"InvalidFilename", 3, "Invalid filename"},
        MessageCase{"TooManyOpenFiles", 4, "Too many open files"},
        MessageCase{"AccessDenied", 5, "File access denied"},
        MessageCase{"ReadBeyondEnd", 100, "Read beyond end of file"},
        MessageCase{"DiskFull", 101, "Disk full"},
        MessageCase{"InvalidNumericInput", 106, "Invalid numeric input"},
        MessageCase{"SharingViolationHasNoRow", 32, "I/O error 32"},
        MessageCase{"SystemErrorsOutsideTheTable", EInOutError::SystemErrorBase + 5, "I/O error 1005"},
        MessageCase{"Zero", 0, "I/O error 0"}),
    RowName());
