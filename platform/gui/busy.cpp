#include "platform/gui/busy.h"

#include <condition_variable>
#include <exception>
#include <mutex>
#include <new>
#include <optional>
#include <system_error>
#include <thread>

namespace {

// The work, run on a thread of its own; what it raised is kept for the
// thread that waits on it.
class Worker {
public:
    Worker(BusyWait& wait, const std::function<void()>& work)
        : wait_(wait)
        , work_(work)
        , thread_([this] { Run(); })
    {
    }
    // However the wait ends, the work has ended before anything it uses goes.
    ~Worker()
    {
        if (thread_.joinable())
            thread_.join();
    }
    Worker(const Worker&) = delete;
    Worker& operator=(const Worker&) = delete;

    bool WaitFor(std::chrono::milliseconds time)
    {
        std::unique_lock lock(mutex_);
        return ended_.wait_for(lock, time, [this] { return done_; });
    }
    bool Done()
    {
        const std::lock_guard lock(mutex_);
        return done_;
    }
    void RaiseWhatItRaised()
    {
        thread_.join();
        if (failure_)
            std::rethrow_exception(failure_);
    }

private:
    void Run() noexcept
    {
        try {
            work_();
        } catch (...) {
            failure_ = std::current_exception();
        }
        {
            const std::lock_guard lock(mutex_);
            done_ = true;
        }
        ended_.notify_all();
        wait_.Wake();
    }

    BusyWait& wait_;
    const std::function<void()>& work_;
    std::mutex mutex_;
    std::condition_variable ended_;
    bool done_ = false;
    std::exception_ptr failure_;
    // Last: started once everything it uses exists.
    std::thread thread_;
};

} // namespace

void WhileBusy(ModalWindows& windows, BusyWait& wait, const std::function<void()>& work,
    std::chrono::milliseconds moment)
{
    std::optional<Worker> worker;
    try {
        worker.emplace(wait, work);
    } catch (const std::system_error&) {
        work();
        return;
    } catch (const std::bad_alloc&) {
        work();
        return;
    }
    if (!worker->WaitFor(moment)) {
        const WindowsDisabled disabled(windows, [&wait] { wait.RestoreCursor(); });
        wait.ShowBusyCursor();
        wait.HandleEventsUntil([&] { return worker->Done(); });
    }
    worker->RaiseWhatItRaised();
}
