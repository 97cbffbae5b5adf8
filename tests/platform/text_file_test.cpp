#include "platform/in_out_error.h"
#include "platform/read_ahead.h"
#include "platform/text_file.h"

#include "reference_lines.h"
#include "row_name.h"
#include "scratch_dir.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

// Needs an open file. Eof is asked before each Readln, so an empty file gives no lines at all.
std::vector<std::string> readAll(TextFile& file)
{
    std::vector<std::string> lines;
    while (!file.Eof()) {
        lines.emplace_back();
        file.Readln(lines.back());
    }
    return lines;
}

// Every line read into the same string, as a second load reads into the
// names of the first: the line starts with the memory of the one before.
std::vector<std::string> readAllIntoOneLine(TextFile& file, std::string& line)
{
    std::vector<std::string> lines;
    while (!file.Eof()) {
        file.Readln(line);
        lines.push_back(line);
    }
    return lines;
}

std::vector<std::string> readAllIntoOneLine(TextFile& file)
{
    std::string line;
    return readAllIntoOneLine(file, line);
}

// Long runs of plain bytes with the bytes the rules care about sprinkled
// in, so that terminators and markers land on and around buffer edges.
std::string randomText(std::mt19937& random, std::size_t size, std::size_t maxGap)
{
    static const char special[] = {'\n', '\r', '\x1a', '\0', 'x'};
    std::uniform_int_distribution<int> pick(0, 4);
    std::uniform_int_distribution<std::size_t> gap(0, maxGap);
    std::string text(size, 'a');
    for (std::size_t at = gap(random); at < size; at += gap(random) + 1)
        text[at] = special[pick(random)];
    // A marker early on would hide everything after it; keep most files long.
    if (pick(random) != 0)
        for (char& c : text)
            if (c == '\x1a')
                c = 'z';
    return text;
}

struct RandomFiles {
    const char* name;
    std::size_t maxSize;
    std::size_t maxGap;
    int rounds;
    std::vector<std::string> (*read)(TextFile&);
};

void PrintTo(const RandomFiles& row, std::ostream* out)
{
    *out << row.name;
}

class TextFileLines : public testing::TestWithParam<RandomFiles> {};

} // namespace

TEST_P(TextFileLines, AgreeWithTheByteAtATimeRulesOnLargeRandomFiles)
{
    ScratchDir dir;
    std::mt19937 random(15122026);
    std::uniform_int_distribution<std::size_t> size(0, GetParam().maxSize);
    for (int round = 0; round < GetParam().rounds; ++round) {
        const std::string bytes = randomText(random, size(random), GetParam().maxGap);
        dir.write("f.txt", bytes);
        TextFile file;
        file.AssignFile("f.txt");
        file.Reset();
        ASSERT_EQ(GetParam().read(file), ReferenceLines(bytes)) << "round " << round;
        file.CloseFile();
    }
}

// Files up to five and a half buffers, so that lines straddle several
// edges; with long gaps, most lines outgrow the buffer and are measured
// before they are stored. The last rows' lines run past the most measured,
// so that most are stored in a guess at their size, which the lines after
// them leave too large.
constexpr std::size_t Buffers = TextFile::BufferSize * 11 / 2;
constexpr std::size_t PastMeasuring = TextFile::MeasuredAtMost * 3;
INSTANTIATE_TEST_SUITE_P(Files, TextFileLines,
    testing::Values(RandomFiles{"ShortLines", Buffers, 40'000, 60, readAll},
        RandomFiles{"LongLines", Buffers, TextFile::BufferSize * 3 / 2, 60, readAll},
        RandomFiles{"LongLinesIntoOneString", Buffers, TextFile::BufferSize * 3 / 2, 60, readAllIntoOneLine},
        RandomFiles{"LinesPastTheMostMeasured", PastMeasuring, TextFile::MeasuredAtMost * 3 / 2, 6, readAll},
        RandomFiles{"LinesPastTheMostMeasuredIntoOneString", PastMeasuring, TextFile::MeasuredAtMost * 3 / 2, 6,
            readAllIntoOneLine}),
    [](const auto& row) { return std::string(row.param.name); });

// A terminator on and around the buffer's edges, where a long line is
// first measured and stored, and where its storing goes on.
TEST(TextFileEdges, TerminatorsSplitAcrossEveryNearbyOffset)
{
    ScratchDir dir;
    struct Ending {
        const char* bytes;
        std::vector<std::string> after;
    };
    const Ending endings[] = {
        {"\r\nb\r\n", {"b"}},
        {"\r\r\nb", {"b"}},
        {"\x1a" "b\n", {}},
        {"", {}},
    };
    for (std::size_t buffers = 1; buffers <= 3; ++buffers)
        for (std::size_t at = buffers * TextFile::BufferSize - 3; at <= buffers * TextFile::BufferSize + 2; ++at)
            for (const Ending& ending : endings) {
                dir.write("f.txt", std::string(at, 'a') + ending.bytes);
                TextFile file;
                file.AssignFile("f.txt");
                file.Reset();
                std::vector<std::string> expected{std::string(at, 'a')};
                expected.insert(expected.end(), ending.after.begin(), ending.after.end());
                EXPECT_EQ(readAll(file), expected) << at << " bytes, then " << testing::PrintToString(std::string(ending.bytes));
            }
}

namespace {

// Every line read into one string that starts with room for capacity bytes,
// as a second load reads into names the first made large.
std::vector<std::string> readAllIntoRoomOf(TextFile& file, std::size_t capacity)
{
    std::string line;
    line.reserve(capacity);
    return readAllIntoOneLine(file, line);
}

struct StraightEdges {
    const char* name;
    // What the name has room for before the load; 0 for a new name.
    std::size_t capacity;
    // Offsets from the line's start where it goes from the buffer into its
    // own memory, from one piece read to the next, and back.
    std::vector<std::size_t> edges;
};

void PrintTo(const StraightEdges& row, std::ostream* out)
{
    *out << row.name;
}

class TextFileStraightEdges : public testing::TestWithParam<StraightEdges> {};

constexpr std::size_t Piece = ReadAhead::Piece;
constexpr std::size_t Buffer = TextFile::BufferSize;
constexpr std::size_t Roomy = 4 * Buffer;

} // namespace

// A long line is read straight into its memory, piece by piece, while its
// bytes are looked at: a terminator, a marker or a lone CR on and around
// each edge, followed by more line (after a CR) or by another line.
TEST_P(TextFileStraightEdges, KeepTheLineRulesOnEveryEdge)
{
    ScratchDir dir;
    const std::string tail(Buffer + Buffer / 4, 'c');
    for (const std::size_t edge : GetParam().edges)
        for (std::size_t at = edge - 2; at <= edge + 1; ++at)
            for (const char* ending : {"\n", "\r\n", "\x1a", "\r"}) {
                const std::string bytes = std::string(at, 'a') + ending + tail + "\n";
                dir.write("f.txt", bytes);
                TextFile file;
                file.AssignFile("f.txt");
                file.Reset();
                EXPECT_EQ(readAllIntoRoomOf(file, GetParam().capacity), ReferenceLines(bytes))
                    << at << " bytes, then " << testing::PrintToString(std::string(ending));
                file.CloseFile();
            }
}

// A new name is measured and read straight in from its first byte, but for
// the last buffer's worth; one with room from before takes the buffer's
// bytes, then is read straight into the rest of its room, but for the last
// buffer's worth.
INSTANTIATE_TEST_SUITE_P(Names, TextFileStraightEdges,
    testing::Values(StraightEdges{"IntoANewName", 0, {Piece, 2 * Piece}},
        StraightEdges{"IntoANameWithRoomFromAnEarlierLoad", Roomy, {Buffer, Buffer + Piece, Roomy - Buffer}}),
    RowName());

// A line too long to measure is given the rest of the file; what the lines
// after it leave of that is given back.
TEST(TextFileEdges, ALineStoredInAGuessKeepsMemoryOfItsOwnSize)
{
    ScratchDir dir;
    const std::string first(TextFile::MeasuredAtMost * 2, 'a');
    dir.write("f.txt", first + "\nBob\n" + std::string(TextFile::MeasuredAtMost * 2, 'c'));
    TextFile file;
    file.AssignFile("f.txt");
    file.Reset();
    std::string line;
    file.Readln(line);
    ASSERT_EQ(line.size(), first.size());
    EXPECT_TRUE(line == first);
    EXPECT_LT(line.capacity() - line.size(), TextFile::BufferSize);
    file.Readln(line);
    EXPECT_EQ(line, "Bob");
}

TEST(TextFileSteps, UseWithoutAnOpenFileRaisesFileNotOpen)
{
    ScratchDir dir;
    dir.write("f.txt", "a\n");
    TextFile file;
    file.AssignFile("f.txt");
    std::string line;
    EXPECT_THROW(file.Eof(), EInOutError);
    EXPECT_THROW(file.Readln(line), EInOutError);
    // Caught by hand because the code is checked too, not just the type.
    try {
        file.CloseFile();
        FAIL();
    } catch (const EInOutError& e) {
        EXPECT_EQ(e.ErrorCode, EInOutError::FileNotOpen);
    }
    file.Reset();
    EXPECT_FALSE(file.Eof());
    file.CloseFile();
    EXPECT_THROW(file.Eof(), EInOutError);
}

TEST(TextFileSteps, ResetStartsAgainFromTheFirstByte)
{
    ScratchDir dir;
    dir.write("f.txt", "one\ntwo\n");
    TextFile file;
    file.AssignFile("f.txt");
    file.Reset();
    std::string line;
    file.Readln(line);
    // No CloseFile in between: Reset on an open file must also drop what was already buffered.
    file.Reset();
    EXPECT_EQ(readAll(file), (std::vector<std::string>{"one", "two"}));
}
