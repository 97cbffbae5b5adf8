#include "platform/text_file.h"
#include "platform/in_out_error.h"
#include "platform/memory_room.h"
#include "platform/out_of_memory.h"
#include "platform/read_ahead.h"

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

// For the buffer's bytes and for a line's own alike.
template <typename Byte>
Byte* find(Byte* begin, Byte* end, char byte)
{
    const void* hit = std::memchr(begin, byte, static_cast<std::size_t>(end - begin));
    return hit ? begin + (static_cast<const char*>(hit) - begin) : end;
}

// Where the line that starts at begin stops within [begin, end): at its line
// feed, at an end-of-file marker, or at end when it runs on.
template <typename Byte>
Byte* findLineStop(Byte* begin, Byte* end)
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

// Moves [begin, end) without its CRs to to, which is never after begin:
// where nothing was dropped yet, nothing moves. Answers where the bytes kept
// end.
char* keepWithoutCarriageReturns(char* to, char* begin, char* end)
{
    for (;;) {
        char* cr = find(begin, end, CarriageReturn);
        if (to != begin)
            std::memmove(to, begin, static_cast<std::size_t>(cr - begin));
        to += cr - begin;
        if (cr == end)
            return to;
        begin = cr + 1;
    }
}

std::size_t spare(const std::string& line)
{
    return line.capacity() - line.size();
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
            // A line that runs past the buffer is reserved for before it
            // takes more, but only when it has outgrown its memory: read
            // again into the same name, it fits as it is.
            if (!reserved && spare(line) < (end_ - pos_) + BufferSize && !LineEndsInBuffer()) {
                reserved = true;
                guessed = ReserveRestOfLine(line);
            }
            if (TakeFromBuffer(line))
                break;
            if (spare(line) >= BufferSize && ReadStraightIn(line, reserved))
                break;
        }
        if (guessed)
            giveBackGuess(line);
    } catch (const std::bad_alloc&) {
        throw lineTooLong(fileName_);
    }
}

bool TextFile::LineEndsInBuffer() const
{
    const char* begin = buffer_.get() + pos_;
    const char* end = buffer_.get() + end_;
    return findLineStop(begin, end) != end;
}

// Appends the buffer's bytes to the line, up to its stop; answers whether
// the line ended there.
bool TextFile::TakeFromBuffer(std::string& line)
{
    const char* begin = buffer_.get() + pos_;
    const char* end = buffer_.get() + end_;
    const char* stop = findLineStop(begin, end);
    appendWithoutCarriageReturns(line, begin, stop);
    pos_ = static_cast<std::size_t>(stop - buffer_.get());
    if (stop == end)
        return false;
    // Skip the line feed; a marker stays for the next Eof to find.
    if (*stop == LineFeed)
        ++pos_;
    return true;
}

// Once the buffer is used up, a long line is read on straight into its own
// memory: its bytes then move once, from the system's cache into the name,
// as in the floor names_bench holds the load to, and not through the buffer
// and again out of it. The line rules are applied to each piece while the
// next is read. Fresh: the line was just given its memory. Answers whether
// the line ended here.
bool TextFile::ReadStraightIn(std::string& line, bool fresh)
{
    std::uint64_t start = 0;
    check(file_.Tell(start));
    const std::size_t from = line.size();
    const std::size_t room = line.capacity() - from;
    std::size_t taken = 0; // of the bytes read, those the line rules went through
    char stop = 0; // what the line stopped at, a line feed or the marker; 0 while it runs on
    int code = 0;
    line.resize_and_overwrite(line.capacity(), [&](char* data, std::size_t) noexcept {
        char* const begin = data + from;
        char* kept = begin;
        ahead_.Start(file_, begin, room, fresh);
        for (std::size_t in; !stop && (in = ahead_.WaitBeyond(taken)) != taken;) {
            // A piece at a time, however far the reader is ahead: the rules
            // look at the bytes more than once, and a piece stays in the
            // processor's cache between the looks.
            char* const end = begin + std::min(in, taken + ReadAhead::Piece);
            char* const found = findLineStop(begin + taken, end);
            kept = keepWithoutCarriageReturns(kept, begin + taken, found);
            taken = static_cast<std::size_t>(found - begin);
            if (found != end)
                stop = *found;
        }
        code = ahead_.Stop();
        return static_cast<std::size_t>(kept - data);
    });
    if (stop) {
        // What was read past the stop is read again, from the buffer: a
        // failure in it is met there, as it would have been.
        check(file_.Seek(start + taken + (stop == LineFeed ? 1 : 0)));
        return true;
    }
    check(code);
    return taken < room; // the end of the file came first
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
    const std::size_t held = GiveBackBuffer();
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
    if (!rest || !Reserve(line, length, length)) {
        TakeBack(line, held);
        throw lineTooLong(fileName_);
    }
    return false;
}

// The line's bytes left in the buffer go back to the file, to be measured
// with the rest of the line and then read straight into its memory: taken
// first, they would go into memory of their own size, be copied out of it
// again and that memory freed, for every long line of names_bench's load.
// Answers how many went.
std::size_t TextFile::GiveBackBuffer()
{
    const std::size_t held = end_ - pos_;
    if (held != 0) {
        std::uint64_t at = 0;
        check(file_.Tell(at));
        check(file_.Seek(at - held));
    }
    pos_ = end_ = 0;
    return held;
}

// A line refused for want of memory keeps what it held of the buffer, as
// one refused after taking it would.
void TextFile::TakeBack(std::string& line, std::size_t held)
{
    if (held == 0 || !Fill())
        return;
    pos_ = std::min(held, end_);
    appendWithoutCarriageReturns(line, buffer_.get(), buffer_.get() + pos_);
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
    ahead_.End();
    pos_ = end_ = 0;
    check(file_.Close());
}

void TextFile::Abandon() noexcept
{
    ahead_.End();
    if (file_.IsOpen())
        file_.Close();
    pos_ = end_ = 0;
}
