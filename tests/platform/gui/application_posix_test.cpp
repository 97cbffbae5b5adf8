// The title rule where executable names are UTF-8 bytes.

#include "platform/gui/application.h"

#include "row_name.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

struct ProgramName {
    const char* name;
    std::string path;
    std::string title;

    friend void PrintTo(const ProgramName& row, std::ostream* out) { *out << row.name; }
};

class Utf8Title : public ::testing::TestWithParam<ProgramName> { };

TEST_P(Utf8Title, LowersCharactersNotBytes)
{
    EXPECT_EQ(TApplication::TitleFor(GetParam().path), GetParam().title);
}

INSTANTIATE_TEST_SUITE_P(Programs, Utf8Title,
    ::testing::Values(
        ProgramName{"Umlauts", "/opt/\xc3\x84" "BCD\xc3\x89", "\xc3\x84" "bcd\xc3\xa9"},
        ProgramName{"FirstCharacterKeptWhole", "/opt/\xc3\x89" "COLE.EXE", "\xc3\x89" "cole"},
        ProgramName{"Greek", "/opt/\xce\x91\xce\x92\xce\x93", "\xce\x91\xce\xb2\xce\xb3"},
        ProgramName{"FirstOutsideTheBasicPlane", "/opt/\xf0\x9f\x93\x9c" "LIST", "\xf0\x9f\x93\x9c" "list"},
        ProgramName{"NotUtf8KeepsItsBytes", "/opt/\xc4" "BCD\xc9", "\xc4" "bcd\xc9"},
        ProgramName{"BackslashIsPartOfTheName", "/opt/A\\B.EXE", "A\\b"}),
    RowName());
