#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// The operating system's side of reading a file: open, read, close. Each call
// answers 0 or an EInOutError code, so that the caller can check every step
// right after it runs. One source file per system implements it.
class NativeFile {
public:
    NativeFile() = default;
    ~NativeFile();
    NativeFile(const NativeFile&) = delete;
    NativeFile& operator=(const NativeFile&) = delete;

    // Opens an existing regular file read-only, letting others read it but
    // refusing one that is held open for writing. Never blocks.
    int Open(const std::string& path);
    // Reads up to size bytes into buffer; got is 0 at the end of the file.
    int Read(char* buffer, std::size_t size, std::size_t& got);
    // Where the next Read starts, in bytes from the start of the file.
    int Tell(std::uint64_t& offset);
    int Seek(std::uint64_t offset);
    int Close();
    bool IsOpen() const { return handle_ != Closed; }

private:
    static constexpr std::intptr_t Closed = -1;
    std::intptr_t handle_ = Closed;
};
