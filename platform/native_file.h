#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// The operating system's side of reading a file: open, read, close. Each call
// answers 0 or an EInOutError code, so that the caller can check every step
// right after it runs. One source file per system implements it.
class NativeFile {
public:
    // What a writer changes of a file.
    struct Version {
        std::int64_t changedSeconds = 0;
        std::int64_t changedNanoseconds = 0;
        std::int64_t size = 0;
        bool operator==(const Version&) const = default;
    };
    NativeFile() = default;
    ~NativeFile();
    NativeFile(const NativeFile&) = delete;
    NativeFile& operator=(const NativeFile&) = delete;

    // Opens an existing regular file read-only, letting others read it but
    // refusing one that is held open for writing. Never blocks.
    int Open(const std::string& path);
    // Reads up to size bytes into buffer; got is 0 at the end of the file.
    // Fails with a sharing violation once the file has been written since
    // it was opened: what was read before may belong to another version.
    int Read(char* buffer, std::size_t size, std::size_t& got);
    // Read without the look for a writer, for one that reads on in pieces
    // and asks Unchanged once, at the end: a look is a system call, and one
    // per piece cost the reload through the window (clicks_bench) more than
    // its target leaves.
    int ReadOn(char* buffer, std::size_t size, std::size_t& got);
    // Fails with a sharing violation once the file has been written since
    // it was opened.
    int Unchanged();
    // Where the next Read starts, in bytes from the start of the file.
    int Tell(std::uint64_t& offset);
    int Seek(std::uint64_t offset);
    int Size(std::uint64_t& size);
    // Fails, as Read does, when the file was written while it was open.
    int Close();
    bool IsOpen() const { return handle_ != Closed; }

private:
    static constexpr std::intptr_t Closed = -1;
    std::intptr_t handle_ = Closed;
    Version opened_;
};
