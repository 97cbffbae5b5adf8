#include "platform/read_ahead.h"
#include "platform/memory_pages.h"
#include "platform/processor_placement.h"

#include <algorithm>
#include <chrono>

namespace {

// A piece from the system's cache comes within tens of microseconds: the
// caller yields meanwhile, which costs the reader nothing, where sleeping
// until woken costs it a system call a piece, which names_bench's reload
// shows. A piece that takes longer, from a disk or over a network, is slept
// for.
constexpr std::chrono::microseconds Patience {500};

} // namespace

ReadAhead::~ReadAhead()
{
    End();
}

void ReadAhead::Start(NativeFile& file, char* memory, std::size_t size, bool fresh) noexcept
{
    file_ = &file;
    memory_ = memory;
    size_ = size;
    prepared_ = fresh ? 0 : size;
    code_ = 0;
    progress_.store(0, std::memory_order_relaxed);
    stop_.store(false, std::memory_order_relaxed);
    started_ = true;
    if (!tried_) {
        tried_ = true;
        try {
            reader_ = std::thread([this, caller = ProcessorPlacement::Current()] {
                // Beside the caller, not taking turns with it on one processor.
                ProcessorPlacement::KeepOff(caller);
                Serve();
            });
        } catch (...) {
            // A limit on processes, say: WaitBeyond reads on this thread.
        }
    }
    if (reader_.joinable())
        HandOver(true);
}

void ReadAhead::Serve() noexcept
{
    for (;;) {
        AwaitJob([this] { return reading_.load(std::memory_order_acquire) || ending_.load(std::memory_order_acquire); });
        if (ending_.load(std::memory_order_acquire))
            return;
        while (!stop_.load(std::memory_order_relaxed) && !EndedIn(progress_.load(std::memory_order_relaxed)))
            ReadPiece();
        LookForAWriter();
        HandOver(false);
    }
}

// The file goes to the reader (true) or back to the caller (false).
void ReadAhead::HandOver(bool toReader) noexcept
{
    {
        const std::lock_guard lock(jobMutex_);
        reading_.store(toReader, std::memory_order_release);
    }
    job_.notify_one();
}

// The next line comes within tens of microseconds, and the end of the
// piece under way as soon: each side yields for it a while before it
// sleeps, as waking a processor that slept cost the handover more than the
// wait (names_bench's reload).
template <class Ready>
void ReadAhead::AwaitJob(Ready ready) noexcept
{
    const auto patience = std::chrono::steady_clock::now() + Patience;
    while (!ready()) {
        if (std::chrono::steady_clock::now() >= patience) {
            std::unique_lock lock(jobMutex_);
            job_.wait(lock, ready);
            return;
        }
        std::this_thread::yield();
    }
}

void ReadAhead::ReadPiece() noexcept
{
    const std::size_t in = InOf(progress_.load(std::memory_order_relaxed));
    std::size_t got = 0;
    if (in < size_)
        code_ = file_->ReadOn(memory_ + in, std::min(Piece, size_ - in), got);
    // What a failed read got may be of another version of the file: not in.
    const bool ended = code_ != 0 || got == 0;
    progress_.store(static_cast<std::uint64_t>(in + (ended ? 0 : got)) << 1 | (ended ? 1 : 0), std::memory_order_release);
    // Taken between the store and the call, so that a caller that found
    // nothing new is asleep by now and is woken, never about to sleep.
    { const std::lock_guard lock(moveMutex_); }
    moved_.notify_one();
}

// Once for all the pieces: a write since the open moves what the look
// finds however long ago it came, so none read before it goes unseen.
void ReadAhead::LookForAWriter() noexcept
{
    if (code_ == 0)
        code_ = file_->Unchanged();
}

std::size_t ReadAhead::WaitBeyond(std::size_t seen) noexcept
{
    std::uint64_t progress = progress_.load(std::memory_order_acquire);
    if (!reader_.joinable()) {
        if (InOf(progress) == seen && !EndedIn(progress))
            ReadPiece();
        return InOf(progress_.load(std::memory_order_relaxed));
    }
    const auto patience = std::chrono::steady_clock::now() + Patience;
    while (InOf(progress) == seen && !EndedIn(progress)) {
        if (!PrepareAhead(InOf(progress))) {
            if (std::chrono::steady_clock::now() < patience)
                std::this_thread::yield();
            else
                SleepWhile(progress);
        }
        progress = progress_.load(std::memory_order_acquire);
    }
    return InOf(progress);
}

void ReadAhead::SleepWhile(std::uint64_t progress) noexcept
{
    std::unique_lock lock(moveMutex_);
    moved_.wait(lock, [&] { return progress_.load(std::memory_order_acquire) != progress; });
}

// Makes the next piece's pages ready beyond the one the reader is in, up to
// the lead; answers whether there was one to make ready.
bool ReadAhead::PrepareAhead(std::size_t in) noexcept
{
    const std::size_t from = std::max(prepared_, in + Piece);
    if (from >= std::min(size_, in + Lead))
        return false;
    const std::size_t to = std::min(size_, from + Piece);
    MemoryPages::Prepare(memory_ + from, to - from);
    prepared_ = to;
    return true;
}

int ReadAhead::Stop() noexcept
{
    if (!started_)
        return code_;
    started_ = false;
    stop_.store(true, std::memory_order_relaxed);
    if (reader_.joinable()) {
        AwaitJob([this] { return !reading_.load(std::memory_order_acquire); });
    } else {
        LookForAWriter();
    }
    return code_;
}

void ReadAhead::End() noexcept
{
    Stop();
    if (reader_.joinable()) {
        {
            const std::lock_guard lock(jobMutex_);
            ending_.store(true, std::memory_order_release);
        }
        job_.notify_one();
        reader_.join();
        ending_.store(false, std::memory_order_relaxed);
    }
    tried_ = false;
}
