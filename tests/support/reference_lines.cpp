/*
 * Splits bytes at LF, drops each CR wherever it stands and stops at the first 0x1A: "a\r\nb\x1a"
 * "c" gives "a" and "b".
 */
#include "reference_lines.h"

std::vector<std::string> ReferenceLines(std::string_view bytes)
{
    std::vector<std::string> lines;
    std::size_t at = 0;
    const auto atEnd = [&] { return at == bytes.size() || bytes[at] == '\x1a'; };
    while (!atEnd()) {
        std::string line;
        while (!atEnd() && bytes[at] != '\n') {
            if (bytes[at] != '\r')
                line += bytes[at];
            ++at;
        }
        // A final LF starts no further line: "a\n" is one line, and "\n" one empty line.
        if (at < bytes.size() && bytes[at] == '\n')
            ++at;
        lines.push_back(line);
    }
    return lines;
}
