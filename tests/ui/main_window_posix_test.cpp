// The pane as Qt shows names: decoded as UTF-8, with what cannot be shown
// as a line of its own replaced.

#include "main_window_fixture.h"

#include <gtest/gtest.h>

#include <string>

TEST_F(MainWindow, UndecodableBytesShowAsReplacementsAndStayInTheList)
{
    names("Zo\xc3\xab\n\xff" "A\n");
    form->btnRead.Click();
    form->btnDisplay.Click();
    EXPECT_EQ(pane(), (Lines{"Zo\xc3\xab", "\xef\xbf\xbd" "A"}));
    EXPECT_EQ(form->arrNames[2], "\xff" "A");
}

TEST_F(MainWindow, ParagraphSeparatorAndNulShowAsReplacements)
{
    using namespace std::string_literals;
    names("A\xe2\x80\xa9" "B\nC\0D\n"s);
    form->btnRead.Click();
    form->btnDisplay.Click();
    EXPECT_EQ(pane(), (Lines{"A\xef\xbf\xbd" "B", "C\xef\xbf\xbd" "D"}));
    EXPECT_EQ(form->arrNames[2], "C\0D"s);
}
