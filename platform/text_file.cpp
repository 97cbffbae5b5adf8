#include "platform/text_file.h"
#include "platform/in_out_error.h"
#include "platform/memory_room.h"
#include "platform/out_of_memory.h"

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

// Measures how far the current line runs past the buffer, then puts the
// file back where it was. A long line is then stored in one allocation of
// the right size, rather than in ever larger copies of itself that would
// more than double the memory and the time its load takes. Called only once
// the buffer is used up, so it may read through the buffer itself.
std::size_t TextFile::MeasureRestOfLine()
{
    std::uint64_t start = 0;
    check(file_.Tell(start));
    std::size_t length = 0;
    for (;;) {
        std::size_t got = 0;
        check(file_.Read(buffer_.get(), BufferSize, got));
        const char* begin = buffer_.get();
        const char* stop = findLineStop(begin, begin + got);
        length += static_cast<std::size_t>(stop - begin);
        if (stop != begin + got || got == 0)
            break;
    }
    check(file_.Seek(start));
    pos_ = end_ = 0;
    return length;
}

void TextFile::Readln(std::string& line)
{
    RequireOpen();
    line.clear();
    bool measured = false;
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
                return;
            }
            // Measure only when the line has outgrown its memory: read
            // again into the same name, it fits as it is.
            if (!measured && line.capacity() - line.size() < BufferSize) {
                measured = true;
                Reserve(line, line.size() + MeasureRestOfLine());
            }
        }
    } catch (const std::bad_alloc&) {
        throw lineTooLong(fileName_);
    }
}

// Where the system overcommits, a reservation larger than the memory left
// succeeds, and the process is killed as the line fills it: the room is
// asked first, so that such a line fails as one whose reservation fails.
// Asking reads a dozen files of the system's, so it is done once a load, for
// the first long line; the lines after it take their share from that.
void TextFile::Reserve(std::string& line, std::size_t length)
{
    if (length <= line.capacity())
        return;
    if (length >= MemoryRoom::AskAbove) {
        if (!room_)
            room_ = MemoryRoom::Available();
        if (!MemoryRoom::Fits(length, *room_))
            throw lineTooLong(fileName_);
        *room_ -= length;
    }
    line.reserve(length);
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
