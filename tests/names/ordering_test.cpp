/*
 * Checks SortAtoZ on lists whose slots are numbered from 1: the order it gives, the number of
 * passes it returns, the range it may touch and how it exchanges entries. ListOf fills a list from
 * a vector and FirstOf takes the leading entries back out for comparison. The count passed to the
 * sort, not the size of the list, says how far it may go.
 */
#include "names/ordering.h"

#include "name_arrays.h"
#include "row_name.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

struct OrderCase {
    const char* name;
    std::vector<std::string> before;
    std::vector<std::string> after;

    // Lets GoogleTest name the row in a failure instead of dumping its bytes.
    friend void PrintTo(const OrderCase& row, std::ostream* out) { *out << row.name; }
};

class ByteOrder : public ::testing::TestWithParam<OrderCase> { };

TEST_P(ByteOrder, SortsAscending)
{
    arrstr list = ListOf(GetParam().before);
    const int count = static_cast<int>(GetParam().before.size());
    SortAtoZ(list, count);
    EXPECT_EQ(FirstOf(list, count), GetParam().after);
}

// Bytes compare as unsigned values: \x80 is 128 and follows "~" at 126, where a signed char would
// put it first. A prefix comes before the longer name, so "a" precedes "a", NUL, "b"; that row
// gives its length of 3, as the literal would otherwise end at the NUL.
INSTANTIATE_TEST_SUITE_P(Names, ByteOrder,
    ::testing::Values(
        OrderCase{"CapitalsBeforeSmallLetters", {"bob", "Bob", "alice"}, {"Bob", "alice", "bob"}},
        OrderCase{"PrefixFirst", {"Anna", "Ann"}, {"Ann", "Anna"}},
        OrderCase{"EmptyNameFirst", {"b", ""}, {"", "b"}},
        OrderCase{"TrailingSpaceAfterPrefix", {"Ann ", "Ann"}, {"Ann", "Ann "}},
        OrderCase{"ZoeStaysBeforeAdam", {"Zoe", "adam"}, {"Zoe", "adam"}},
        OrderCase{"SpaceDigitsLetters", {"a", "1", " "}, {" ", "1", "a"}},
        OrderCase{"HighBytesAfterAscii", {"\xc3\xa9", "z", "\x80", "~"}, {"z", "~", "\x80", "\xc3\xa9"}},
        OrderCase{"NulIsTheSmallestByte", {std::string("a\0b", 3), "a"}, {"a", std::string("a\0b", 3)}},
        OrderCase{"DuplicatesKept", {"b", "a", "b", "a"}, {"a", "a", "b", "b"}},
        OrderCase{"SingleName", {"only"}, {"only"}},
        OrderCase{"NoNames", {}, {}}),
    RowName());

TEST(SortPasses, InOrderTakesOnePass)
{
    arrstr list = ListOf({"a", "b", "c", "d"});
    EXPECT_EQ(SortAtoZ(list, 4), 1);
    EXPECT_EQ(FirstOf(list, 4), (std::vector<std::string>{"a", "b", "c", "d"}));
}

TEST(SortPasses, EmptyAndSingleTakeOnePass)
{
    arrstr list = ListOf({"z"});
    // Even with nothing to compare the answer is 1, not 0.
    EXPECT_EQ(SortAtoZ(list, 0), 1);
    EXPECT_EQ(SortAtoZ(list, 1), 1);
    EXPECT_EQ(list[1], "z");
}

TEST(SortPasses, TwentyReversedTakeTwentyPasses)
{
    std::vector<std::string> names;
    // From 't' down to 'a' is 20 letters, which fills the range sorted below in exactly the wrong
    // order. An exchange sort that moves the smallest name one place per pass needs 19 passes for
    // it, and one more to find nothing left to do.
    for (char c = 't'; c >= 'a'; --c)
        names.push_back(std::string(1, c) + "name");
    arrstr list = ListOf(names);
    EXPECT_EQ(SortAtoZ(list, 20), 20);
    std::reverse(names.begin(), names.end());
    EXPECT_EQ(FirstOf(list, 20), names);
}

TEST(SortRange, EntriesAboveTheCountAreNotTouched)
{
    // "0" sorts before the letters, so it would move to the front if the sort went one slot past
    // its count of 3.
    arrstr list = ListOf({"c", "b", "a", "0"});
    SortAtoZ(list, 3);
    EXPECT_EQ(FirstOf(list, 4), (std::vector<std::string>{"a", "b", "c", "0"}));
}

TEST(SortMoves, ExchangesMoveTheTextInsteadOfCopyingIt)
{
    // 65,536 characters are far too many for a string's internal buffer, so data() points to a
    // heap block that a move hands over unchanged.
    const std::string longA(1 << 16, 'a');
    const std::string longB(1 << 16, 'b');
    arrstr list = ListOf({longB, longA});
    // Taken from the list's own strings, as these addresses must turn up again in each other's
    // slots.
    const char* textOfB = list[1].data();
    const char* textOfA = list[2].data();
    SortAtoZ(list, 2);
    EXPECT_EQ(list[1].data(), textOfA);
    EXPECT_EQ(list[2].data(), textOfB);
}
