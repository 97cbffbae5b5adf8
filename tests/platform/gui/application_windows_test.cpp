// The title rule as Windows reads an executable's name: its characters,
// lowered by the system's own rules, not ASCII's alone, and whatever the
// code page, as the name comes from the system in UTF-16.

#include "platform/gui/application.h"

#include "conversion.h"
#include "row_name.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <string>

class WindowsTitle : public ::testing::TestWithParam<Conversion> { };

TEST_P(WindowsTitle, LowersEveryCharacterAfterTheFirst)
{
    EXPECT_EQ(TApplication::TitleFor(GetParam().from), GetParam().to);
}

INSTANTIATE_TEST_SUITE_P(Programs, WindowsTitle,
    ::testing::Values(
        Conversion{"AccentedLetters", "C:\\Tools\\\xC3\x84PFEL\xC3\x96L.EXE", "\xC3\x84pfel\xC3\xB6l"},
        Conversion{"FirstLetterStaysAsItIs", "C:\\\xC3\xA9T\xC3\x89.EXE", "\xC3\xA9t\xC3\xA9"},
        // Outside code page 1252: Greek and Cyrillic, "Ωmega Имена.exe".
        Conversion{"GreekAndCyrillic", "C:\\\xCE\xA9mega \xD0\x98\xD0\xBC\xD0\xB5\xD0\xBD\xD0\xB0.exe",
            "\xCE\xA9mega \xD0\xB8\xD0\xBC\xD0\xB5\xD0\xBD\xD0\xB0"},
        // A first character of two UTF-16 units stays whole.
        Conversion{"FirstCharacterBeyondTheBasicPlane", "C:\\\xF0\x9D\x90\x80" "BC.EXE", "\xF0\x9D\x90\x80" "bc"},
        Conversion{"SlashesEither", "C:/Tools/NAMES.V2.EXE", "Names"},
        Conversion{"Backslashes", "C:\\Tools\\ABC.DEF.EXE", "Abc"},
        Conversion{"DriveOnly", "C:ABC.EXE", "Abc"}),
    RowName());
