/*
 * Checks how TextFile splits a file into lines and how it answers calls made out of order. Texts
 * are written to a scratch file, opened with AssignFile and then Reset, and read through Eof and
 * Readln. Large random texts must agree with ReferenceLines, and a CR LF pair is moved across a
 * buffer's edge. The other tests use a file before Reset and after CloseFile, and call Reset
 * twice.
 */
#include "platform/in_out_error.h"
#include "platform/text_file.h"

#include "reference_lines.h"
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

// Long runs of plain bytes with the bytes the rules care about sprinkled
// in, so that terminators and markers land on and around buffer edges.
std::string randomText(std::mt19937& random, std::size_t size)
{
    static const char special[] = {'\n', '\r', '\x1a', '\0', 'x'};
    std::uniform_int_distribution<int> pick(0, 4);
    std::uniform_int_distribution<int> gap(0, 40'000);
    std::string text(size, 'a');
    // The + 1 keeps the position moving when the gap drawn is 0.
    for (std::size_t at = static_cast<std::size_t>(gap(random)); at < size; at += static_cast<std::size_t>(gap(random)) + 1)
        text[at] = special[pick(random)];
    // A marker early on would hide everything after it; keep most files long.
    if (pick(random) != 0)
        for (char& c : text)
            if (c == '\x1a')
                c = 'z';
    return text;
}

} // namespace

TEST(TextFileLines, AgreeWithTheByteAtATimeRulesOnLargeRandomFiles)
{
    ScratchDir dir;
    // A fixed seed, so a failing round can be run again.
    std::mt19937 random(15122026);
    // Up to five and a half buffers, so that lines straddle several edges.
    std::uniform_int_distribution<std::size_t> size(0, TextFile::BufferSize * 11 / 2);
    for (int round = 0; round < 60; ++round) {
        const std::string bytes = randomText(random, size(random));
        dir.write("f.txt", bytes);
        TextFile file;
        file.AssignFile("f.txt");
        file.Reset();
        ASSERT_EQ(readAll(file), ReferenceLines(bytes)) << "round " << round;
        file.CloseFile();
    }
}

TEST(TextFileLines, CrLfSplitAcrossEveryNearbyOffset)
{
    ScratchDir dir;
    // At BufferSize - 1 the CR is the last byte of one buffer and the LF the first of the next;
    // taken apart, they would give an extra empty line.
    for (std::size_t at = TextFile::BufferSize - 3; at <= TextFile::BufferSize + 2; ++at) {
        const std::string bytes = std::string(at, 'a') + "\r\nb\r\n";
        dir.write("f.txt", bytes);
        TextFile file;
        file.AssignFile("f.txt");
        file.Reset();
        EXPECT_EQ(readAll(file), (std::vector<std::string>{std::string(at, 'a'), "b"})) << at;
    }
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
