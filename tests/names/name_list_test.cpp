/*
 * Writes chosen bytes to a scratch file, loads it into the fixture's list and compares the names
 * that count with expected ones. The checks follow the data from cutting bytes into lines, through
 * the limit of 20 and repeated loads, to listing and sorting. What ties them together is iCount:
 * slots are numbered from 1, and those above the count may still hold text of an earlier load.
 * Tests that load twice therefore look at the counted names, not at the whole array. A load reads
 * the file as it is at that moment, so write() has to come before read().
 */
#include "names/name_list.h"
#include "platform/exception.h"
#include "platform/in_out_error.h"

#include "name_list_fixture.h"
#include "open_handles.h"
#include "reference_lines.h"
#include "row_name.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using ::testing::ElementsAreArray;

// ---------------------------------------------------------------------------
// How the file is cut into names.

struct LineCase {
    const char* name;
    // A std::string, not a C string, so that a row can hold NUL bytes inside its text.
    std::string bytes;
    std::vector<std::string> names;

    // GoogleTest finds this by argument-dependent lookup, so a failing row is shown by its name
    // instead of a dump of raw bytes.
    friend void PrintTo(const LineCase& row, std::ostream* out) { *out << row.name; }
};

// NameListTest already is a GoogleTest fixture, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class LineRules : public NameListTest, public ::testing::WithParamInterface<LineCase> { };

TEST_P(LineRules, LoadsExactlyTheseNames)
{
    write(GetParam().bytes);
    read();
    EXPECT_EQ(list.iCount, static_cast<int>(GetParam().names.size()));
    EXPECT_THAT(list.counted(), ElementsAreArray(GetParam().names));
}

using namespace std::string_literals;

// Byte 0x1A ends the file: in "An\x1an" the unfinished line still counts as "An", but right after
// a line feed the marker starts no new line. Literals are split after \x1a where the next letter
// is a hex digit, as the B of "Bob" would otherwise join the escape. The s suffix keeps the text
// behind an embedded NUL.
INSTANTIATE_TEST_SUITE_P(NamesFile, LineRules,
    ::testing::Values(
        LineCase{"EmptyFile", "", {}},
        LineCase{"CrLf", "Ann\r\nBob\r\n", {"Ann", "Bob"}},
        LineCase{"NoFinalTerminator", "Ann\r\nBob", {"Ann", "Bob"}},
        LineCase{"LfOnly", "Ann\nBob\n", {"Ann", "Bob"}},
        LineCase{"EmptyLineInside", "Ann\r\n\r\nBob", {"Ann", "", "Bob"}},
        LineCase{"OnlyTerminators", "\n\r\n\n", {"", "", ""}},
        LineCase{"LoneCrDropped", "A\rB\r\n", {"AB"}},
        LineCase{"CrBeforeEndOfFile", "Ann\r", {"Ann"}},
        LineCase{"CrLfCrIsOneLine", "A\r\r\nB", {"A", "B"}},
        LineCase{"SpacesAndTabsKept", "  Ann  \n\tBob\t\n", {"  Ann  ", "\tBob\t"}},
        LineCase{"LongLineIsOneName", std::string(600, 'x') + "\n", {std::string(600, 'x')}},
        LineCase{"MarkerStartsSecondLine", "Ann\n\x1a" "Bob\nCid\n", {"Ann"}},
        LineCase{"MarkerFirst", "\x1a" "Ann\n", {}},
        LineCase{"MarkerInsideLineEndsFile", "An\x1an\nBob\n", {"An"}},
        LineCase{"MarkerAfterCr", "Ann\r\x1a" "Bob", {"Ann"}},
        LineCase{"NulBytesKept", "A\0B\n\0\n"s, {"A\0B"s, "\0"s}},
        LineCase{"BytesNeverDecoded", "Zo\xc3\xab\n\xff\xfe\x80\n", {"Zo\xc3\xab", "\xff\xfe\x80"}},
        LineCase{"ExactlyTwentyLines", NumberedLines(20), ReferenceLines(NumberedLines(20))},
        LineCase{"TwentyLinesCrLfNoFinal", NumberedLines(20, "\r\n").substr(0, NumberedLines(20, "\r\n").size() - 2),
            ReferenceLines(NumberedLines(20))}),
    RowName());

TEST_F(NameListTest, LinesLongerThanAnyBufferStayWhole)
{
    // Terminators straddling every kind of buffer boundary: CR LF split in
    // two, a CR alone at the end of a chunk, the marker right after one.
    const std::string big(300'000, 'a');
    // Four lines: 300,000 letters; 600,000 letters, as the lone CR between two runs is dropped
    // without ending the line; "b"; and 300,000 letters ended by the marker, which also hides
    // "ignored".
    const std::string bytes = big + "\r\n" + big + "\r" + big + "\n" + "b\n" + big + "\x1a" + "ignored";
    write(bytes);
    read();
    EXPECT_EQ(list.counted(), ReferenceLines(bytes));
    ASSERT_EQ(list.iCount, 4);
    EXPECT_EQ(list.arrNames[2].size(), 2 * big.size());
}

// ---------------------------------------------------------------------------
// More lines than the list holds.

TEST_F(NameListTest, TwentyFirstLineStopsTheLoadWithAClearMessage)
{
    write(NumberedLines(21));
    // Taken before the load, so that a handle left open by the throwing path shows as a difference
    // at the end.
    const int before = OpenHandleCount();
    try {
        read();
        FAIL() << "a 21st line must not load silently";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), "Too many names: only the first 20 of Names.txt were read");
    }
    // The exception does not undo the load: the first 20 names stay and count.
    EXPECT_EQ(list.iCount, 20);
    EXPECT_EQ(list.counted(), ReferenceLines(NumberedLines(20)));
    EXPECT_FALSE(list.tNames.IsOpen());
    EXPECT_EQ(OpenHandleCount(), before);
}

TEST_F(NameListTest, ALineOfOnlyATerminatorIsATwentyFirstLine)
{
    // The extra line feed ends an empty 21st line, which is one too many although it has no text.
    write(NumberedLines(20) + "\n");
    EXPECT_THROW(read(), Exception);
    EXPECT_EQ(list.iCount, 20);
}

TEST_F(NameListTest, MarkerAfterTwentyLinesIsNotATwentyFirst)
{
    // The marker comes straight after the 20th terminator, so the five lines behind it are never
    // reached and the load ends normally with a full list.
    write(NumberedLines(20) + "\x1a" + NumberedLines(5));
    read();
    EXPECT_EQ(list.iCount, 20);
}

// ---------------------------------------------------------------------------
// Loading again.

TEST_F(NameListTest, SecondLoadReplacesTheList)
{
    write("Ann\nBob\nCid\n");
    read();
    write("Zed\nYul\n");
    read();
    EXPECT_EQ(list.counted(), (std::vector<std::string>{"Zed", "Yul"}));
}

TEST_F(NameListTest, LoadAfterTheFileWentIsEmptyAndSaysSo)
{
    // A good load first, so that the count has to fall from 2 to 0 when the next one fails.
    write("Ann\nBob\n");
    read();
    fs::remove(dir.path() / TNameList::FileName);
    EXPECT_THROW(read(), EInOutError);
    EXPECT_EQ(list.iCount, 0);
}

TEST_F(NameListTest, TheFileIsClosedAfterEveryLoad)
{
    const int before = OpenHandleCount();
    write("Ann\n");
    read();
    EXPECT_FALSE(list.tNames.IsOpen());
    // Closing has to hold on the failing path too: 25 lines make this load throw midway.
    write(NumberedLines(25));
    EXPECT_THROW(read(), Exception);
    EXPECT_EQ(OpenHandleCount(), before);
}

TEST_F(NameListTest, TheNameIsResolvedInTheWorkingDirectory)
{
    write("Here\n");
    // Two files of the same name with different text tell which folder was used; only the change
    // of working directory makes the load find "There".
    fs::create_directory(dir.path() / "other");
    std::ofstream(dir.path() / "other" / TNameList::FileName) << "There\n";
    fs::current_path(dir.path() / "other");
    read();
    EXPECT_EQ(list.counted(), std::vector<std::string>{"There"});
}

// ---------------------------------------------------------------------------
// Listing.

TEST_F(NameListTest, ListingBeforeAnyLoadAppendsNothing)
{
    // The entry already present shows that listing adds to the lines and does not clear them
    // first.
    list.lines.Add("typed");
    list.ShowNames(list.arrNames);
    EXPECT_EQ(list.shown(), std::vector<std::string>{"typed"});
}

TEST_F(NameListTest, ListingAppendsTheCountedNamesInOrderEachTime)
{
    write("Bob\n\nAnn\n");
    read();
    list.lines.Add("typed");
    list.ShowNames(list.arrNames);
    list.ShowNames(list.arrNames);
    // The second listing repeats all three names after the first, and the empty name takes up a
    // line of its own.
    EXPECT_EQ(list.shown(), (std::vector<std::string>{"typed", "Bob", "", "Ann", "Bob", "", "Ann"}));
}

TEST_F(NameListTest, ListingLeavesOutEntriesOfAnEarlierLongerLoad)
{
    write("Ann\nBob\nCid\n");
    read();
    write("Dee\n");
    read();
    ASSERT_EQ(list.arrNames[2], "Bob"); // still there, but not counted
    list.ShowNames(list.arrNames);
    EXPECT_EQ(list.shown(), std::vector<std::string>{"Dee"});
}

TEST_F(NameListTest, SortNamesOrdersOnlyTheCountedNames)
{
    write("c\nb\na\n");
    read();
    // After this shorter load the slots hold z, y, a with a count of 2. A sort over three slots
    // would bring "a" to the front; the right one gives y, z and leaves "a" in slot 3.
    write("z\ny\n");
    read();
    list.SortNames(list.arrNames);
    list.ShowNames(list.arrNames);
    EXPECT_EQ(list.shown(), (std::vector<std::string>{"y", "z"}));
    EXPECT_EQ(list.arrNames[3], "a");
}
