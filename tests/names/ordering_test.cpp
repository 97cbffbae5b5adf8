#include "names/ordering.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

namespace {

arrstr listOf(const std::vector<std::string>& names)
{
    arrstr list;
    for (std::size_t i = 0; i < names.size(); ++i)
        list[static_cast<int>(i) + 1] = names[i];
    return list;
}

std::vector<std::string> firstOf(const arrstr& list, int count)
{
    std::vector<std::string> names;
    for (int i = 1; i <= count; ++i)
        names.push_back(list[i]);
    return names;
}

} // namespace

struct OrderCase {
    const char* name;
    std::vector<std::string> before;
    std::vector<std::string> after;

    friend void PrintTo(const OrderCase& row, std::ostream* out) { *out << row.name; }
};

class ByteOrder : public ::testing::TestWithParam<OrderCase> { };

TEST_P(ByteOrder, SortsAscending)
{
    arrstr list = listOf(GetParam().before);
    const int count = static_cast<int>(GetParam().before.size());
    SortAtoZ(list, count);
    EXPECT_EQ(firstOf(list, count), GetParam().after);
}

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
    [](const auto& info) { return std::string(info.param.name); });

TEST(SortPasses, InOrderTakesOnePass)
{
    arrstr list = listOf({"a", "b", "c", "d"});
    EXPECT_EQ(SortAtoZ(list, 4), 1);
    EXPECT_EQ(firstOf(list, 4), (std::vector<std::string>{"a", "b", "c", "d"}));
}

TEST(SortPasses, EmptyAndSingleTakeOnePass)
{
    arrstr list = listOf({"z"});
    EXPECT_EQ(SortAtoZ(list, 0), 1);
    EXPECT_EQ(SortAtoZ(list, 1), 1);
    EXPECT_EQ(list[1], "z");
}

TEST(SortPasses, TwentyReversedTakeTwentyPasses)
{
    std::vector<std::string> names;
    for (char c = 't'; c >= 'a'; --c)
        names.push_back(std::string(1, c) + "name");
    arrstr list = listOf(names);
    EXPECT_EQ(SortAtoZ(list, 20), 20);
    std::reverse(names.begin(), names.end());
    EXPECT_EQ(firstOf(list, 20), names);
}

TEST(SortRange, EntriesAboveTheCountAreNotTouched)
{
    arrstr list = listOf({"c", "b", "a", "0"});
    SortAtoZ(list, 3);
    EXPECT_EQ(firstOf(list, 4), (std::vector<std::string>{"a", "b", "c", "0"}));
}

TEST(SortMoves, ExchangesMoveTheTextInsteadOfCopyingIt)
{
    const std::string longA(1 << 16, 'a');
    const std::string longB(1 << 16, 'b');
    arrstr list = listOf({longB, longA});
    const char* textOfB = list[1].data();
    const char* textOfA = list[2].data();
    SortAtoZ(list, 2);
    EXPECT_EQ(list[1].data(), textOfA);
    EXPECT_EQ(list[2].data(), textOfB);
}
