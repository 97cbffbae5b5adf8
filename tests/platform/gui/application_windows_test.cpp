// The title rule as Windows reads an executable's name: bytes of the ANSI
// code page, lowered by the system's own rules, not ASCII's alone.

#include "platform/gui/application.h"

#include "row_name.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <ostream>
#include <string>

struct AnsiTitle {
    const char* name;
    std::string path;
    std::string title;

    friend void PrintTo(const AnsiTitle& row, std::ostream* out) { *out << row.name; }
};

class WindowsTitle : public ::testing::TestWithParam<AnsiTitle> {
protected:
    void SetUp() override
    {
        if (::GetACP() != 1252)
            GTEST_SKIP() << "the rows are written for code page 1252, this system has " << ::GetACP();
    }
};

TEST_P(WindowsTitle, LowersEveryCharacterAfterTheFirstInTheCodePage)
{
    EXPECT_EQ(TApplication::TitleFor(GetParam().path), GetParam().title);
}

INSTANTIATE_TEST_SUITE_P(Programs, WindowsTitle,
    ::testing::Values(
        AnsiTitle {"AccentedLetters", "C:\\Tools\\\xC4PFEL\xD6L.EXE", "\xC4pfel\xF6l"},
        AnsiTitle {"FirstLetterStaysAsItIs", "C:\\\xE9T\xC9.EXE", "\xE9t\xE9"},
        AnsiTitle {"SlashesEither", "C:/Tools/NAMES.V2.EXE", "Names"},
        AnsiTitle {"Backslashes", "C:\\Tools\\ABC.DEF.EXE", "Abc"},
        AnsiTitle {"DriveOnly", "C:ABC.EXE", "Abc"}),
    RowName());
