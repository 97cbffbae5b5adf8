#include "platform/gui/pane_limit.h"
#include "platform/out_of_resources.h"

#include "row_name.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

TEST(PaneLimit, RefusedLineSaysSoInTheSystemsWords)
{
    try {
        PaneLimit::RefuseLine();
        FAIL() << "RefuseLine returned";
    } catch (const EOutOfResources& e) {
        EXPECT_EQ(e.Message(), "RichEdit line insertion error");
    }
}

struct Counted {
    const char* name;
    std::u16string text;
    long long length;
};

void PrintTo(const Counted& row, std::ostream* out)
{
    *out << row.name;
}

class LengthOfText : public ::testing::TestWithParam<Counted> { };

TEST_P(LengthOfText, CountsEveryLineBreakAsTwo)
{
    EXPECT_EQ(PaneLimit::Length(GetParam().text), GetParam().length);
    const std::wstring wide(GetParam().text.begin(), GetParam().text.end());
    EXPECT_EQ(PaneLimit::Length(wide), GetParam().length);
}

INSTANTIATE_TEST_SUITE_P(Texts, LengthOfText,
    ::testing::Values(Counted {"Empty", u"", 0}, Counted {"Letters", u"Ann", 3},
        Counted {"CrLf", u"Ann\r\nBob", 8}, Counted {"LfAlone", u"Ann\nBob", 8}, Counted {"CrAlone", u"Ann\rBob", 8},
        Counted {"ParagraphSeparator", u"Ann\u2029Bob", 8}, Counted {"TwoBreaks", u"\n\r\n", 4},
        Counted {"SurrogatePair", u"\U0001F600", 2}),
    RowName());

struct Cut {
    const char* name;
    std::u16string text;
    long long room;
    std::size_t units;
};

void PrintTo(const Cut& row, std::ostream* out)
{
    *out << row.name;
}

class PasteCutToFit : public ::testing::TestWithParam<Cut> { };

TEST_P(PasteCutToFit, KeepsTheLongestStartThatFits)
{
    EXPECT_EQ(PaneLimit::FittingUnits(GetParam().text, GetParam().room), GetParam().units);
}

INSTANTIATE_TEST_SUITE_P(Pastes, PasteCutToFit,
    ::testing::Values(Cut {"AllFits", u"abc", 3, 3}, Cut {"CutAtRoom", u"abcdef", 4, 4}, Cut {"NoRoom", u"abc", 0, 0},
        Cut {"NegativeRoom", u"abc", -5, 0}, Cut {"BreakNeedsTwo", u"ab\ncd", 3, 2}, Cut {"BreakFits", u"ab\ncd", 4, 3},
        Cut {"CrLfNotSplit", u"ab\r\ncd", 3, 2}, Cut {"CrLfWhole", u"ab\r\ncd", 4, 4},
        Cut {"SurrogatePairNotSplit", u"a\U0001F600b", 2, 1}, Cut {"SurrogatePairWhole", u"a\U0001F600b", 3, 3}),
    RowName());

TEST(PaneLimit, RoomIsWhatTheSelectionFreesAndNeverBelowNothing)
{
    EXPECT_EQ(PaneLimit::Room(100, 0, 100), 0);
    EXPECT_EQ(PaneLimit::Room(100, 30, 100), 30);
    EXPECT_EQ(PaneLimit::Room(10, 0, 100), 90);
    // A pane already past its limit (a limit lowered under it) has no room.
    EXPECT_EQ(PaneLimit::Room(150, 10, 100), 0);
    // A selection reported past the text frees no more than the text.
    EXPECT_EQ(PaneLimit::Room(10, 50, 100), 100);
}

TEST(PaneLimit, LineTakesItsBreaksWithIt)
{
    // An empty pane: the line and the break after it.
    EXPECT_TRUE(PaneLimit::LineFits(0, false, 98, 100));
    EXPECT_FALSE(PaneLimit::LineFits(0, false, 99, 100));
    // A last line the user typed: a break before the line too.
    EXPECT_TRUE(PaneLimit::LineFits(0, true, 96, 100));
    EXPECT_FALSE(PaneLimit::LineFits(0, true, 97, 100));
    EXPECT_FALSE(PaneLimit::LineFits(99, false, 0, 100));
    EXPECT_TRUE(PaneLimit::LineFits(98, false, 0, 100));
}

TEST(PaneLimit, BytesTellEarlyOnlyWhenEvenTheFewestCharactersOverflow)
{
    // UTF-8: three bytes may make one character.
    EXPECT_FALSE(PaneLimit::CannotFit(300, 3, 100));
    EXPECT_TRUE(PaneLimit::CannotFit(303, 3, 100));
    EXPECT_TRUE(PaneLimit::CannotFit(std::size_t {1} << 30, 3, PaneLimit::MaxLength));
    // A single-byte code page: a byte is a character.
    EXPECT_TRUE(PaneLimit::CannotFit(101, 1, 100));
    EXPECT_FALSE(PaneLimit::CannotFit(100, 1, 100));
    EXPECT_TRUE(PaneLimit::CannotFit(0, 1, -1));
}

TEST(PaneLimit, BytesConvertedOnlyWhereTheirCountLeavesItInDoubt)
{
    int conversions = 0;
    const auto converted = [&](long long characters) {
        return [&conversions, characters] {
            ++conversions;
            return characters;
        };
    };
    // As many bytes as the room: fits, whatever they convert to.
    EXPECT_TRUE(PaneLimit::BytesFit(0, false, 98, 3, 100, converted(500)));
    // Three bytes a character at the most: more than three times the room cannot fit.
    EXPECT_FALSE(PaneLimit::BytesFit(0, false, 300, 3, 100, converted(1)));
    EXPECT_EQ(conversions, 0);
    // In between, the converted line decides.
    EXPECT_TRUE(PaneLimit::BytesFit(0, false, 200, 3, 100, converted(98)));
    EXPECT_FALSE(PaneLimit::BytesFit(0, true, 200, 3, 100, converted(98)));
    EXPECT_EQ(conversions, 2);
}
