#include "platform/read_ahead.h"
#include "platform/text_file.h"

#include "in_child.h"
#include "reference_lines.h"
#include "scratch_dir.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

namespace fs = std::filesystem;

namespace {

bool aThreadStarts()
{
    try {
        std::thread([] {}).join();
        return true;
    } catch (const std::system_error&) {
        return false;
    }
}

// A line read straight in over several pieces, with a CR on either side of
// the edges between them, then another line.
std::string longLineOverPieces()
{
    std::string line(5 * ReadAhead::Piece, 'a');
    for (std::size_t edge = ReadAhead::Piece; edge < line.size(); edge += ReadAhead::Piece) {
        line[edge - 1] = '\r';
        line[edge] = '\r';
    }
    return line + "\r\nBob\n";
}

} // namespace

// A limit on processes leaves the load no thread to read ahead on: it reads
// on its own, with the same lines.
TEST(ReadAhead, WhereNoThreadCanStartALongLineIsReadAllTheSame)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root, to become a user whose processes a limit holds";
    ScratchDir dir;
    fs::permissions(dir.path(), fs::perms::all, fs::perm_options::add);
    const std::string bytes = longLineOverPieces();
    dir.write("f.txt", bytes);
    const int ended = inChild([&] {
        const rlimit none {0, 0};
        if (::setgid(65534) != 0 || ::setuid(65534) != 0 || ::setrlimit(RLIMIT_NPROC, &none) != 0)
            return 100;
        if (aThreadStarts())
            return 77;
        TextFile file;
        file.AssignFile("f.txt");
        file.Reset();
        std::vector<std::string> lines;
        while (!file.Eof()) {
            lines.emplace_back();
            file.Readln(lines.back());
        }
        file.CloseFile();
        return lines == ReferenceLines(bytes) ? 0 : 101;
    });
    if (ended == 77)
        GTEST_SKIP() << "the limit on processes did not hold threads back here";
    EXPECT_EQ(ended, 0) << "100: could not become another user under the limit, 101: wrong lines, above 128: killed by "
                           "signal "
                        << ended - 128;
}
