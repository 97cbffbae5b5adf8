#pragma once

#include "platform/native_file.h"
#include "platform/read_ahead.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

// Text input, through a buffer, and for a long line straight into the line's
// own memory. Every call checks its own outcome and raises EInOutError at
// once when it fails.
//
// The line rules: a line ends at LF; a CR never reaches the caller (before
// LF it belongs to the terminator, elsewhere it is dropped); the byte 0x1A
// ends the file wherever it stands. Nothing is decoded or trimmed, and a line
// may be as long as memory allows.
class TextFile {
public:
    // Large enough that the system's copy, not the calls, sets the pace of
    // a long line; its pages are brought in only as a read reaches them.
    static constexpr std::size_t BufferSize = std::size_t{512} * 1024;
    // How far a long line is measured before it is stored. Past it, the line
    // is given the rest of the file where memory allows: measuring a line of
    // 1 GiB to its end took a third of its load.
    static constexpr std::size_t MeasuredAtMost = 32 * BufferSize;

    TextFile();
    ~TextFile();
    TextFile(const TextFile&) = delete;
    TextFile& operator=(const TextFile&) = delete;

    void AssignFile(std::string fileName);
    // Opens the assigned file for reading; it must exist.
    void Reset();
    bool Eof();
    // Reads the rest of the current line into line and skips its terminator.
    void Readln(std::string& line);
    void CloseFile();

    bool IsOpen() const { return file_.IsOpen(); }
    // For paths that are already failing: closes without raising.
    void Abandon() noexcept;

private:
    void RequireOpen() const;
    bool Fill();
    bool LineEndsInBuffer() const;
    bool TakeFromBuffer(std::string& line);
    bool ReadStraightIn(std::string& line, bool fresh);
    std::optional<std::size_t> MeasureRestOfLine(std::size_t atMost);
    std::size_t RestOfFile();
    bool ReserveRestOfLine(std::string& line);
    std::size_t GiveBackBuffer();
    void TakeBack(std::string& line, std::size_t held);
    bool Reserve(std::string& line, std::size_t length, std::size_t asked);
    std::uint64_t Room();
    bool BufferEmpty() const { return pos_ == end_; }

    std::string fileName_;
    NativeFile file_;
    ReadAhead ahead_;
    std::unique_ptr<char[]> buffer_;
    std::size_t pos_ = 0;
    std::size_t end_ = 0;
    bool endReached_ = false;
    // What the memory room was when this load first asked, less what it
    // has reserved since.
    std::optional<std::uint64_t> room_;
};
