#include "platform/text_file.h"
#include "platform/in_out_error.h"
#include "platform/memory_room.h"
#include "platform/out_of_memory.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <new>
#include <utility>

namespace {

constexpr char LineFeed = '\n';
constexpr char CarriageReturn = '\r';
constexpr char EndOfFileMarker = '\x1a';

void check(int code)
{
    if (code != 0)
        throw EInOutError(code);
}

const char* find(const char* begin, const char* end, char byte)
{
    const void* hit = std::memchr(begin, byte, static_cast<std::size_t>(end - begin));
    return hit ? static_cast<const char*>(hit) : end;
}

// Where the line that starts at begin stops within [begin, end): at its line
// feed, at an end-of-file marker, or at end when it runs on.
const char* findLineStop(const char* begin, const char* end)
{
    return find(begin, find(begin, end, LineFeed), EndOfFileMarker);
}

EOutOfMemory lineTooLong(const std::string& fileName)
{
    return EOutOfMemory("Out of memory: a line of " + fileName + " is too long");
}

// A guess that the line left much of goes back: the line moves into memory
// of its own size, which the room held for when it guessed.
void giveBackGuess(std::string& line) noexcept
{
    if (line.capacity() - line.size() <= MemoryRoom::AskAbove)
        return;
    try {
        line.shrink_to_fit();
    } catch (const std::bad_alloc&) {
        // It keeps the guess.
    }
}

// Appends [begin, end) without its CRs.
void appendWithoutCarriageReturns(std::string& line, const char* begin, const char* end)
{
    for (;;) {
        const char* cr = find(begin, end, CarriageReturn);
        line.append(begin, cr);
        if (cr == end)
            return;
        begin = cr + 1;
    }
}

} // namespace

TextFile::TextFile()
    : buffer_(std::make_unique_for_overwrite<char[]>(BufferSize))
{
}

TextFile::~TextFile() = default;

void TextFile::AssignFile(std::string fileName)
{
    Abandon();
    fileName_ = std::move(fileName);
}

void TextFile::Reset()
{
    Abandon();
    check(file_.Open(fileName_));
    endReached_ = false;
    room_.reset();
}

void TextFile::RequireOpen() const
{
    if (!file_.IsOpen())
        throw EInOutError(EInOutError::FileNotOpen);
}

bool TextFile::Fill()
{
    if (endReached_)
        return false;
    std::size_t got = 0;
    check(file_.Read(buffer_.get(), BufferSize, got));
    pos_ = 0;
    end_ = got;
    endReached_ = got == 0;
    return !endReached_;
}

bool TextFile::Eof()
{
    RequireOpen();
    if (BufferEmpty() && !Fill())
        return true;
    if (buffer_[pos_] == EndOfFileMarker) {
        endReached_ = true;
        pos_ = end_;
        return true;
    }
    return false;
}

// Measures how far the current line runs past the buffer, up to atMost
// bytes, then puts the file back where it was; nothing when it runs further.
// Called only once the buffer is used up, so it may read through the buffer
// itself.
std::optional<std::size_t> TextFile::MeasureRestOfLine(std::size_t atMost)
{
    std::uint64_t start = 0;
    check(file_.Tell(start));
    std::size_t length = 0;
    bool whole = true;
    for (;;) {
        std::size_t got = 0;
        check(file_.Read(buffer_.get(), BufferSize, got));
        const char* begin = buffer_.get();
        const char* stop = findLineStop(begin, begin + got);
        length += static_cast<std::size_t>(stop - begin);
        if (stop != begin + got || got == 0)
            break;
        if (length > atMost) {
            whole = false;
            break;
        }
    }
    check(file_.Seek(start));
    pos_ = end_ = 0;
    return whole ? std::optional(length) : std::nullopt;
}

std::size_t TextFile::RestOfFile()
{
    std::uint64_t at = 0;
    std::uint64_t size = 0;
    check(file_.Tell(at));
    check(file_.Size(size));
    return static_cast<std::size_t>(size > at ? size - at : 0);
}

void TextFile::Readln(std::string& line)
{
    RequireOpen();
    line.clear();
    bool reserved = false;
    bool guessed = false;
    try {
        while (!BufferEmpty() || Fill()) {
            const char* begin = buffer_.get() + pos_;
            const char* end = buffer_.get() + end_;
            const char* stop = findLineStop(begin, end);
            appendWithoutCarriageReturns(line, begin, stop);
            pos_ = static_cast<std::size_t>(stop - buffer_.get());
            if (stop != end) {
                // Skip the line feed; a marker stays for the next Eof to find.
                if (*stop == LineFeed)
                    ++pos_;
                break;
            }
            // Only when the line has outgrown its memory: read again into
            // the same name, it fits as it is.
            if (!reserved && line.capacity() - line.size() < BufferSize) {
                reserved = true;
                guessed = ReserveRestOfLine(line);
            }
        }
        if (guessed)
            giveBackGuess(line);
    } catch (const std::bad_alloc&) {
        throw lineTooLong(fileName_);
    }
}

// A long line is stored in one allocation, rather than in ever larger
// copies of itself that would more than double the memory and the time its
// load takes. Its size is measured, or, past the most measured, guessed as
// the rest of the file where there is room for twice that: the guess, and
// a copy of the line should the guess leave much of it empty. What the
// guess leaves over is then at least what all the lines after it take.
// Answers whether it guessed.
bool TextFile::ReserveRestOfLine(std::string& line)
{
    auto rest = MeasureRestOfLine(MeasuredAtMost);
    if (!rest) {
        const std::size_t guess = line.size() + RestOfFile();
        if (guess <= SIZE_MAX / 2 && Reserve(line, guess, 2 * guess))
            return true;
        // No further than a line that fits could run: one sparse line of
        // 64 GiB with 200 MiB of room was otherwise read to its end, for
        // 67 s, to be refused.
        const std::uint64_t most = MemoryRoom::Largest(Room());
        rest = MeasureRestOfLine(static_cast<std::size_t>(
            std::min<std::uint64_t>(most > line.size() ? most - line.size() : 0, SIZE_MAX)));
    }
    const std::size_t length = line.size() + rest.value_or(0);
    if (!rest || !Reserve(line, length, length))
        throw lineTooLong(fileName_);
    return false;
}

std::uint64_t TextFile::Room()
{
    if (!room_)
        room_ = MemoryRoom::Available();
    return *room_;
}

// Where the system overcommits, a reservation larger than the memory left
// succeeds, and the process is killed as the line fills it: the room is
// asked first, so that such a line fails as one whose reservation fails.
// Asking reads a dozen files of the system's, so it is done once a load, for
// the first long line; the lines after it take their share from that.
// Reserves length bytes where asked bytes fit; answers whether it did.
bool TextFile::Reserve(std::string& line, std::size_t length, std::size_t asked)
{
    if (length <= line.capacity())
        return true;
    const bool ask = asked >= MemoryRoom::AskAbove;
    if (ask && !MemoryRoom::Fits(asked, Room()))
        return false;
    try {
        line.reserve(length);
    } catch (const std::bad_alloc&) {
        return false;
    }
    if (ask)
        *room_ -= length;
    return true;
}

void TextFile::CloseFile()
{
    RequireOpen();
    pos_ = end_ = 0;
    check(file_.Close());
}

void TextFile::Abandon() noexcept
{
    if (file_.IsOpen())
        file_.Close();
    pos_ = end_ = 0;
}
