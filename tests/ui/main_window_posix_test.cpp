// The pane as Qt shows names: decoded as UTF-8, with what cannot be shown
// as a line of its own replaced.

#include "main_window_fixture.h"
#include "row_name.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

TEST_F(MainWindow, UndecodableBytesShowAsReplacementsAndStayInTheList)
{
    names("Zo\xc3\xab\n\xff" "A\n");
    form->btnRead.Click();
    form->btnDisplay.Click();
    EXPECT_EQ(pane(), (Lines{"Zo\xc3\xab", "\xef\xbf\xbd" "A"}));
    EXPECT_EQ(form->arrNames[2], "\xff" "A");
}

// A character inside a name and how the pane must show it.
struct ShownCharacter {
    const char* name;
    std::string bytes;
    std::string shown;

    friend void PrintTo(const ShownCharacter& row, std::ostream* out) { *out << row.name; }
};

class NameOnOneLine : public MainWindow, public ::testing::WithParamInterface<ShownCharacter> { };

TEST_P(NameOnOneLine, CharactersThatWouldBreakItShowAsReplacements)
{
    const std::string name = "A" + GetParam().bytes + "B";
    names(name + "\nC\n");
    form->btnRead.Click();
    form->btnDisplay.Click();
    EXPECT_EQ(pane(), (Lines{"A" + GetParam().shown + "B", "C"}));
    EXPECT_EQ(form->arrNames[1], name);
}

using namespace std::string_literals;
const std::string replacement = "\xef\xbf\xbd";

INSTANTIATE_TEST_SUITE_P(Characters, NameOnOneLine,
    ::testing::Values(
        ShownCharacter{"Nul", "\0"s, replacement},
        ShownCharacter{"LineSeparator", "\xe2\x80\xa8", replacement},
        ShownCharacter{"ParagraphSeparator", "\xe2\x80\xa9", replacement},
        ShownCharacter{"FrameStart", "\xef\xb7\x90", replacement},
        ShownCharacter{"FrameEnd", "\xef\xb7\x91", replacement},
        ShownCharacter{"TabStays", "\t", "\t"},
        ShownCharacter{"VerticalTabStays", "\v", "\v"},
        ShownCharacter{"NextLineStays", "\xc2\x85", "\xc2\x85"}),
    RowName());
