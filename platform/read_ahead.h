#pragma once

#include "platform/native_file.h"

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <thread>

// Reads a file on into memory, piece after piece, on a thread of its own, so
// that the caller can look at each piece while the next is read: the system's
// copy of the bytes and the caller's look at them then take the time of the
// copy alone (names_bench's reload, whose floor is the copy). While the
// caller waits, it has the pages of the pieces ahead made ready, which on
// fresh memory is most of the copy's time (names_bench's load). One thread
// serves every line of a Read, started at the first and ended with End:
// started for each line, the threads cost the reload through the window
// (clicks_bench) more than its target leaves. Where no thread can be
// started, each wait reads the next piece on the caller's thread instead.
class ReadAhead {
public:
    // Large enough that the calls do not set the pace.
    static constexpr std::size_t Piece = std::size_t{512} * 1024;
    // How far ahead of the reader pages are made ready: far enough that it
    // does not catch up.
    static constexpr std::size_t Lead = 4 * Piece;

    ReadAhead() = default;
    ~ReadAhead();
    ReadAhead(const ReadAhead&) = delete;
    ReadAhead& operator=(const ReadAhead&) = delete;

    // Starts reading file from where it stands into memory[0, size). The file
    // is the reader's until Stop. Fresh memory has its pages made ready ahead;
    // for memory in use before, that would only cost the time the caller
    // needs to look at the pieces.
    void Start(NativeFile& file, char* memory, std::size_t size, bool fresh) noexcept;
    // Waits until more than seen bytes are in, or until reading has ended
    // (the memory full, the end of the file, a read that failed); answers
    // how many bytes are in. Bytes once in stay as they are.
    std::size_t WaitBeyond(std::size_t seen) noexcept;
    // Reads no further than the piece under way, which it waits for; answers
    // the code of the read that failed, or 0. The file is the caller's again.
    int Stop() noexcept;
    // Stops, and ends the reader's thread; the next Start starts another.
    void End() noexcept;

private:
    void Serve() noexcept;
    void HandOver(bool toReader) noexcept;
    template <class Ready>
    void AwaitJob(Ready ready) noexcept;
    void ReadPiece() noexcept;
    void LookForAWriter() noexcept;
    bool PrepareAhead(std::size_t in) noexcept;
    void SleepWhile(std::uint64_t progress) noexcept;

    // The bytes in, times two, and one more once reading has ended: one word,
    // so that a waiter looks at both at once.
    static std::size_t InOf(std::uint64_t progress) { return static_cast<std::size_t>(progress >> 1); }
    static bool EndedIn(std::uint64_t progress) { return (progress & 1) != 0; }

    // Set by Start before the reader is given them.
    NativeFile* file_ = nullptr;
    char* memory_ = nullptr;
    std::size_t size_ = 0;
    std::atomic<std::uint64_t> progress_ {0};
    // For a caller that sleeps until the reader moves on. Not the atomic's
    // own wait: MinGW's GCC 12 library, without a futex beneath it, left both
    // asleep for good.
    std::mutex moveMutex_;
    std::condition_variable moved_;
    std::atomic<bool> stop_ {false};
    // The caller's: how far the pages have been made ready, or all of them
    // where the memory was in use before.
    std::size_t prepared_ = 0;
    // Set by the reader before it hands the file back.
    int code_ = 0;
    // Whether the reader has a file to read, and whether it is to end; set
    // under jobMutex_, for a side that sleeps until they change.
    std::mutex jobMutex_;
    std::condition_variable job_;
    std::atomic<bool> reading_ {false};
    std::atomic<bool> ending_ {false};
    // The caller's: whether a Start has not been stopped yet, and whether
    // this Read tried to start a thread.
    bool started_ = false;
    bool tried_ = false;
    std::thread reader_;
};
