/*
 * Drives the window as a user would: write Names.txt, click the buttons, then check the pane, the
 * list and the recorded error boxes. Read changes the list but not the pane, Display adds the list
 * below what the pane holds, and AtoZ sorts the list and shows it in a cleared pane. A failure
 * shows as a box, and the window stays usable.
 */
#include "platform/exception.h"
#include "ui/main_window.h"

#include "main_window_fixture.h"
#include "peak_memory.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace fs = std::filesystem;

TEST_F(MainWindow, StartsWithAnEmptyPaneAndItsDesign)
{
    EXPECT_EQ(CaptionOf(*form), "Form1");
    EXPECT_EQ(CaptionOf(form->btnRead), "Read");
    EXPECT_EQ(CaptionOf(form->btnDisplay), "Display");
    EXPECT_EQ(CaptionOf(form->btnAtoZ), "AtoZ");
    EXPECT_EQ(TextOf(form->redtafvoer), "");
    EXPECT_EQ(form->iCount, 0);
}

TEST_F(MainWindow, TypicalRun)
{
    names("bob\nBob\nalice\n");
    Click(form->btnRead);
    EXPECT_EQ(pane(), Lines{});
    Click(form->btnDisplay);
    EXPECT_EQ(pane(), (Lines{"bob", "Bob", "alice"}));
    Click(form->btnAtoZ);
    // The order is by byte value, so capitals come first: B is 0x42, a is 0x61 and b is 0x62.
    EXPECT_EQ(pane(), (Lines{"Bob", "alice", "bob"}));
    Click(form->btnDisplay);
    // AtoZ sorted the list itself, so Display now adds the sorted names, not the file's order.
    EXPECT_EQ(pane(), (Lines{"Bob", "alice", "bob", "Bob", "alice", "bob"}));
    EXPECT_TRUE(session.boxes.empty());
}

TEST_F(MainWindow, DisplayTwiceShowsEachNameTwiceInFileOrder)
{
    names("b\na\n");
    Click(form->btnRead);
    Click(form->btnDisplay);
    Click(form->btnDisplay);
    EXPECT_EQ(pane(), (Lines{"b", "a", "b", "a"}));
}

TEST_F(MainWindow, AtoZTwiceShowsTheOrderedNamesOnce)
{
    names("b\na\n");
    Click(form->btnRead);
    Click(form->btnAtoZ);
    Click(form->btnAtoZ);
    EXPECT_EQ(pane(), (Lines{"a", "b"}));
}

TEST_F(MainWindow, CommandsBeforeAnyReadShowNothing)
{
    // No names file exists here: had either command tried to read one, a box would have been
    // recorded.
    Click(form->btnDisplay);
    EXPECT_EQ(TextOf(form->redtafvoer), "");
    Click(form->btnAtoZ);
    EXPECT_EQ(TextOf(form->redtafvoer), "");
    EXPECT_TRUE(session.boxes.empty());
}

TEST_F(MainWindow, ReadWithoutTheFileSaysSoAndTheWindowGoesOn)
{
    names("Ann\n");
    Click(form->btnRead);
    // The relative path works because the scratch folder is the working directory.
    fs::remove("Names.txt");
    Click(form->btnRead);
    ASSERT_EQ(session.boxes.size(), 1u);
    EXPECT_EQ(session.boxes[0].text, "File not found.");
    EXPECT_EQ(session.boxes[0].caption, "namelist");
    Click(form->btnDisplay);
    // The failed Read emptied the list, so Ann is not shown again.
    EXPECT_EQ(pane(), Lines{});

    names("Bea\n");
    Click(form->btnRead);
    Click(form->btnDisplay);
    EXPECT_EQ(pane(), Lines{"Bea"});
}

TEST_F(MainWindow, TooManyNamesKeepsTheFirstTwenty)
{
    std::string text;
    // Writes the 21 names a to u; the twentieth is t.
    for (int i = 0; i < 21; ++i)
        text += std::string(1, static_cast<char>('a' + i)) + "\n";
    names(text);
    Click(form->btnRead);
    EXPECT_EQ(boxTexts(), Lines{"Too many names: only the first 20 of Names.txt were read."});
    Click(form->btnDisplay);
    EXPECT_EQ(pane().size(), 20u);
    EXPECT_EQ(pane().back(), "t");
}

TEST_F(MainWindow, TypedTextStaysUntilAtoZAndNamesGoBelowIt)
{
    names("Ann\nBob\n");
    Click(form->btnRead);
    // The typed text has no line break at its end, yet the first name must start on a line of its
    // own.
    ReplaceText(form->redtafvoer, "typed");
    Click(form->btnDisplay);
    EXPECT_EQ(pane(), (Lines{"typed", "Ann", "Bob"}));
    Click(form->btnAtoZ);
    EXPECT_EQ(pane(), (Lines{"Ann", "Bob"}));
}

TEST_F(MainWindow, NamesAreShownAsTheyAreNeverAsMarkup)
{
    // A rich text control could take these for HTML or RTF, or fold the spaces; each must come
    // back character for character.
    names("<b>x</b>\n&amp;\n  two  spaces\n{\\rtf1 x}\n{\\rtf1\\b bold}\n");
    Click(form->btnRead);
    Click(form->btnDisplay);
    EXPECT_EQ(pane(), (Lines{"<b>x</b>", "&amp;", "  two  spaces", "{\\rtf1 x}", "{\\rtf1\\b bold}"}));
}

TEST_F(MainWindow, EmptyNameIsAnEmptyLineEvenFirst)
{
    names("\nBob\n\n");
    Click(form->btnRead);
    Click(form->btnDisplay);
    // The last empty name is seen because LinesOf drops just the one empty piece after the final
    // line break.
    EXPECT_EQ(pane(), (Lines{"", "Bob", ""}));
    Click(form->btnAtoZ);
    EXPECT_EQ(pane(), (Lines{"", "", "Bob"}));
}

TEST_F(MainWindow, NameBeyondThePaneLimitFailsAtoZPartWay)
{
    // A name as long as the limit cannot fit even an empty pane, since its line break counts too.
    const std::string huge(static_cast<std::size_t>(MaxLengthOf(form->redtafvoer)), 'm');
    names("z\n" + huge + "\na\n");
    Click(form->btnRead);
    Click(form->btnDisplay);
    EXPECT_EQ(boxTexts(), Lines{"RichEdit line insertion error."});
    // Display stops at the name that fails: z is already in, and a is never reached.
    EXPECT_EQ(pane(), Lines{"z"});

    // The recorder keeps boxes from earlier clicks, so clear it to see only what AtoZ reports.
    session.boxes.clear();
    Click(form->btnAtoZ);
    EXPECT_EQ(boxTexts(), Lines{"RichEdit line insertion error."});
    // Sorted, the huge name lies between a and z, so this time a is the one shown before the
    // failure.
    EXPECT_EQ(pane(), Lines{"a"});

    names("ok\n");
    Click(form->btnRead);
    Click(form->btnAtoZ);
    EXPECT_EQ(pane(), Lines{"ok"});
}

TEST_F(MainWindow, ANameJustUnderThePaneLimitIsShown)
{
    // A line in an empty pane costs two characters more than its own: its
    // line break, and the end of the text.
    const std::string fits(static_cast<std::size_t>(MaxLengthOf(form->redtafvoer) - 2), 'm');
    names(fits + "\n");
    Click(form->btnRead);
    Click(form->btnDisplay);
    EXPECT_TRUE(session.boxes.empty());
    ASSERT_EQ(pane().size(), 1u);
    EXPECT_EQ(pane()[0].size(), fits.size());
}

TEST_F(MainWindow, ANameFarTooLargeForThePaneIsRefusedWithoutCopyingIt)
{
    // 64 MiB of NUL bytes as one name, sparse on disk.
    constexpr std::size_t size = std::size_t{64} << 20;
    // resize_file needs an existing file; the bytes it adds read as NUL. With no line break among
    // them, the end of the file ends the single name.
    names("");
    fs::resize_file("Names.txt", size);
    Click(form->btnRead);
    // Stop here if the load fell short, or the memory check below would pass for nothing.
    ASSERT_EQ(form->arrNames[1].size(), size);

    // The peak so far holds the name once; a copy, twice its size as
    // UTF-16, would raise it whatever smaller peak came before.
    const std::size_t before = PeakMemoryBytes();
    Click(form->btnDisplay);
    EXPECT_EQ(boxTexts(), Lines{"RichEdit line insertion error."});
    EXPECT_EQ(pane(), Lines{});
    // The allowance is 16 MiB for unrelated growth, far below the 128 MiB of a UTF-16 copy. The
    // peak cannot fall, so the unsigned difference does not wrap.
    EXPECT_LT(PeakMemoryBytes() - before, size / 4) << "the refused name was copied";
}
