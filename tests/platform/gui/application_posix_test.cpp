// The title rule where executable names are UTF-8 bytes.

#include "platform/gui/application.h"

#include "conversion.h"
#include "row_name.h"

#include <gtest/gtest.h>

#include <string>

class Utf8Title : public ::testing::TestWithParam<Conversion> { };

TEST_P(Utf8Title, LowersCharactersNotBytes)
{
    EXPECT_EQ(TApplication::TitleFor(GetParam().from), GetParam().to);
}

// The title is cut at the first dot and lowered after its first character: "\xc3\x89" "COLE.EXE"
// keeps its two-byte capital and gives "cole" behind it. Bytes that are not valid UTF-8 pass
// through while the ASCII letters beside them are still lowered. Literals are split where a letter
// such as B would extend the hex escape.
INSTANTIATE_TEST_SUITE_P(Programs, Utf8Title,
    ::testing::Values(
        Conversion{"Umlauts", "/opt/\xc3\x84" "BCD\xc3\x89", "\xc3\x84" "bcd\xc3\xa9"},
        Conversion{"FirstCharacterKeptWhole", "/opt/\xc3\x89" "COLE.EXE", "\xc3\x89" "cole"},
        Conversion{"Greek", "/opt/\xce\x91\xce\x92\xce\x93", "\xce\x91\xce\xb2\xce\xb3"},
        Conversion{"FirstOutsideTheBasicPlane", "/opt/\xf0\x9f\x93\x9c" "LIST", "\xf0\x9f\x93\x9c" "list"},
        Conversion{"NotUtf8KeepsItsBytes", "/opt/\xc4" "BCD\xc9", "\xc4" "bcd\xc9"},
        Conversion{"BackslashIsPartOfTheName", "/opt/A\\B.EXE", "A\\b"}),
    RowName());
