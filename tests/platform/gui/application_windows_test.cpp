// The title rule as Windows reads an executable's name: bytes of the ANSI
// code page, lowered by the system's own rules, not ASCII's alone.

#include "platform/gui/application.h"

#include "conversion.h"
#include "row_name.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <string>

class WindowsTitle : public ::testing::TestWithParam<Conversion> {
protected:
    void SetUp() override
    {
        if (::GetACP() != 1252)
            GTEST_SKIP() << "the rows are written for code page 1252, this system has " << ::GetACP();
    }
};

TEST_P(WindowsTitle, LowersEveryCharacterAfterTheFirstInTheCodePage)
{
    EXPECT_EQ(TApplication::TitleFor(GetParam().from), GetParam().to);
}

INSTANTIATE_TEST_SUITE_P(Programs, WindowsTitle,
    ::testing::Values(
        Conversion{"AccentedLetters", "C:\\Tools\\\xC4PFEL\xD6L.EXE", "\xC4pfel\xF6l"},
        Conversion{"FirstLetterStaysAsItIs", "C:\\\xE9T\xC9.EXE", "\xE9t\xE9"},
        Conversion{"SlashesEither", "C:/Tools/NAMES.V2.EXE", "Names"},
        Conversion{"Backslashes", "C:\\Tools\\ABC.DEF.EXE", "Abc"},
        Conversion{"DriveOnly", "C:ABC.EXE", "Abc"}),
    RowName());
