// The pane as Qt shows names: decoded as UTF-8, with what cannot be shown
// as a line of its own replaced.

#include "conversion.h"
#include "main_window_fixture.h"
#include "row_name.h"

#include <gtest/gtest.h>

#include <string>

// The byte 0xFF is never valid UTF-8. Only the display replaces it: the list keeps the byte as
// read.
TEST_F(MainWindow, UndecodableBytesShowAsReplacementsAndStayInTheList)
{
    // The literal is split before the A, which would otherwise be read as a further hex digit of
    // \xff.
    names("Zo\xc3\xab\n\xff" "A\n");
    Click(form->btnRead);
    Click(form->btnDisplay);
    EXPECT_EQ(pane(), (Lines{"Zo\xc3\xab", "\xef\xbf\xbd" "A"}));
    EXPECT_EQ(form->arrNames[2], "\xff" "A");
}

class NameOnOneLine : public MainWindow, public ::testing::WithParamInterface<Conversion> { };

// The second name, C, shows that the first still takes exactly one line, and the list must keep
// the original character.
TEST_P(NameOnOneLine, CharactersThatWouldBreakItShowAsReplacements)
{
    const std::string name = "A" + GetParam().from + "B";
    names(name + "\nC\n");
    Click(form->btnRead);
    Click(form->btnDisplay);
    EXPECT_EQ(pane(), (Lines{"A" + GetParam().to + "B", "C"}));
    EXPECT_EQ(form->arrNames[1], name);
}

using namespace std::string_literals;
// U+FFFD, the replacement character, in UTF-8.
const std::string replacement = "\xef\xbf\xbd";

// Qt's text document parts lines at U+2028 and U+2029 and marks frames with U+FDD0 and U+FDD1, so
// these must not reach it as text. NUL needs the s suffix, as a plain "\0" would convert to an
// empty string.
INSTANTIATE_TEST_SUITE_P(Characters, NameOnOneLine,
    ::testing::Values(
        Conversion{"Nul", "\0"s, replacement},
        Conversion{"LineSeparator", "\xe2\x80\xa8", replacement},
        Conversion{"ParagraphSeparator", "\xe2\x80\xa9", replacement},
        Conversion{"FrameStart", "\xef\xb7\x90", replacement},
        Conversion{"FrameEnd", "\xef\xb7\x91", replacement},
        Conversion{"TabStays", "\t", "\t"},
        Conversion{"VerticalTabStays", "\v", "\v"},
        Conversion{"NextLineStays", "\xc2\x85", "\xc2\x85"}),
    RowName());
