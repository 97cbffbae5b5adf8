#include "platform/exception.h"
#include "platform/strings.h"
#include "ui/main_window.h"

#include "gui_session.h"
#include "peak_memory.h"
#include "row_name.h"
#include "scratch_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

class MainWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        GuiSession::application().CreateForm(form);
        form->Show();
    }
    void TearDown() override { GuiSession::application().DestroyForm(form); }

    void names(std::string_view bytes) { dir.write("Names.txt", bytes); }

    Lines pane() const
    {
        Lines lines;
        TStrings& shown = form->redtafvoer.Lines();
        for (int i = 0; i < shown.Count(); ++i)
            lines.push_back(shown.Get(i));
        return lines;
    }

    Lines boxTexts() const
    {
        Lines texts;
        for (const auto& box : session.boxes)
            texts.push_back(box.text);
        return texts;
    }

    ScratchDir dir;
    GuiSession session;
    TForm1* form = nullptr;
};

TEST_F(MainWindow, StartsWithAnEmptyPaneAndItsDesign)
{
    EXPECT_EQ(form->Caption(), "Form1");
    EXPECT_EQ(form->btnRead.Caption(), "Read");
    EXPECT_EQ(form->btnDisplay.Caption(), "Display");
    EXPECT_EQ(form->btnAtoZ.Caption(), "AtoZ");
    EXPECT_EQ(form->redtafvoer.Text(), "");
    EXPECT_EQ(form->iCount, 0);
}

TEST_F(MainWindow, TypicalRun)
{
    names("bob\nBob\nalice\n");
    form->btnRead.Click();
    EXPECT_EQ(pane(), Lines{});
    form->btnDisplay.Click();
    EXPECT_EQ(pane(), (Lines{"bob", "Bob", "alice"}));
    form->btnAtoZ.Click();
    EXPECT_EQ(pane(), (Lines{"Bob", "alice", "bob"}));
    form->btnDisplay.Click();
    EXPECT_EQ(pane(), (Lines{"Bob", "alice", "bob", "Bob", "alice", "bob"}));
    EXPECT_TRUE(session.boxes.empty());
}

TEST_F(MainWindow, DisplayTwiceShowsEachNameTwiceInFileOrder)
{
    names("b\na\n");
    form->btnRead.Click();
    form->btnDisplay.Click();
    form->btnDisplay.Click();
    EXPECT_EQ(pane(), (Lines{"b", "a", "b", "a"}));
}

TEST_F(MainWindow, AtoZTwiceShowsTheOrderedNamesOnce)
{
    names("b\na\n");
    form->btnRead.Click();
    form->btnAtoZ.Click();
    form->btnAtoZ.Click();
    EXPECT_EQ(pane(), (Lines{"a", "b"}));
}

TEST_F(MainWindow, CommandsBeforeAnyReadShowNothing)
{
    form->btnDisplay.Click();
    EXPECT_EQ(form->redtafvoer.Text(), "");
    form->btnAtoZ.Click();
    EXPECT_EQ(form->redtafvoer.Text(), "");
    EXPECT_TRUE(session.boxes.empty());
}

TEST_F(MainWindow, ReadWithoutTheFileSaysSoAndTheWindowGoesOn)
{
    names("Ann\n");
    form->btnRead.Click();
    fs::remove("Names.txt");
    form->btnRead.Click();
    ASSERT_EQ(session.boxes.size(), 1u);
    EXPECT_EQ(session.boxes[0].text, "File not found.");
    EXPECT_EQ(session.boxes[0].caption, "namelist");
    form->btnDisplay.Click();
    EXPECT_EQ(pane(), Lines{});

    names("Bea\n");
    form->btnRead.Click();
    form->btnDisplay.Click();
    EXPECT_EQ(pane(), Lines{"Bea"});
}

TEST_F(MainWindow, TooManyNamesKeepsTheFirstTwenty)
{
    std::string text;
    for (int i = 0; i < 21; ++i)
        text += std::string(1, static_cast<char>('a' + i)) + "\n";
    names(text);
    form->btnRead.Click();
    EXPECT_EQ(boxTexts(), Lines{"Too many names: only the first 20 of Names.txt were read."});
    form->btnDisplay.Click();
    EXPECT_EQ(pane().size(), 20u);
    EXPECT_EQ(pane().back(), "t");
}

TEST_F(MainWindow, TypedTextStaysUntilAtoZAndNamesGoBelowIt)
{
    names("Ann\nBob\n");
    form->btnRead.Click();
    form->redtafvoer.SetText("typed");
    form->btnDisplay.Click();
    EXPECT_EQ(pane(), (Lines{"typed", "Ann", "Bob"}));
    form->btnAtoZ.Click();
    EXPECT_EQ(pane(), (Lines{"Ann", "Bob"}));
}

TEST_F(MainWindow, NamesAreShownAsTheyAreNeverAsMarkup)
{
    names("<b>x</b>\n&amp;\n  two  spaces\n");
    form->btnRead.Click();
    form->btnDisplay.Click();
    EXPECT_EQ(pane(), (Lines{"<b>x</b>", "&amp;", "  two  spaces"}));
}

TEST_F(MainWindow, EmptyNameIsAnEmptyLineEvenFirst)
{
    names("\nBob\n\n");
    form->btnRead.Click();
    form->btnDisplay.Click();
    EXPECT_EQ(pane(), (Lines{"", "Bob", ""}));
    form->btnAtoZ.Click();
    EXPECT_EQ(pane(), (Lines{"", "", "Bob"}));
}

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

TEST_F(MainWindow, NameBeyondThePaneLimitFailsAtoZPartWay)
{
    const std::string huge(static_cast<std::size_t>(form->redtafvoer.MaxLength()), 'm');
    names("z\n" + huge + "\na\n");
    form->btnRead.Click();
    form->btnDisplay.Click();
    EXPECT_EQ(boxTexts(), Lines{"RichEdit line insertion error."});
    EXPECT_EQ(pane(), Lines{"z"});

    session.boxes.clear();
    form->btnAtoZ.Click();
    EXPECT_EQ(boxTexts(), Lines{"RichEdit line insertion error."});
    EXPECT_EQ(pane(), Lines{"a"});

    names("ok\n");
    form->btnRead.Click();
    form->btnAtoZ.Click();
    EXPECT_EQ(pane(), Lines{"ok"});
}

TEST_F(MainWindow, ANameJustUnderThePaneLimitIsShown)
{
    // Line break and the document's closing paragraph take two characters.
    const std::string fits(static_cast<std::size_t>(form->redtafvoer.MaxLength() - 2), 'm');
    names(fits + "\n");
    form->btnRead.Click();
    form->btnDisplay.Click();
    EXPECT_TRUE(session.boxes.empty());
    ASSERT_EQ(pane().size(), 1u);
    EXPECT_EQ(pane()[0].size(), fits.size());
}

TEST_F(MainWindow, ANameFarTooLargeForThePaneIsRefusedWithoutCopyingIt)
{
    // 64 MiB of NUL bytes as one name, sparse on disk.
    constexpr std::size_t size = std::size_t{64} << 20;
    names("");
    fs::resize_file("Names.txt", size);
    form->btnRead.Click();
    ASSERT_EQ(form->arrNames[1].size(), size);

    const std::size_t before = PeakMemoryBytes();
    form->btnDisplay.Click();
    EXPECT_EQ(boxTexts(), Lines{"RichEdit line insertion error."});
    EXPECT_EQ(pane(), Lines{});
    EXPECT_LT(PeakMemoryBytes() - before, size / 4) << "the refused name was copied";
}
