/*
 * Runs WhileBusy over four cases: work that ends within the moment or outlasts it, and that
 * succeeds or throws. One object plays both the windows and the wait, so their steps land in one
 * list. In the long cases the work blocks until HandleEventsUntil has begun, which makes the
 * result independent of the machine's speed. The list has no lock; the two calls meant for the
 * work's thread touch only the flags, under the mutex.
 */
#include "platform/gui/busy.h"

#include "row_name.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <ostream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

// Records, on the waiting thread, what is done to the windows and in which
// order; the events it handles are the wake-ups the work's thread sends.
class RecordedWait : public ModalWindows, public BusyWait {
public:
    void RememberFocus() override { steps.push_back("remember focus"); }
    void DisableAll() override { steps.push_back("disable"); }
    void EnableAgain() noexcept override { steps.push_back("enable"); }
    void RestoreFocus() noexcept override { steps.push_back("restore focus"); }
    void ShowBusyCursor() override { steps.push_back("busy cursor"); }
    void RestoreCursor() noexcept override { steps.push_back("restore cursor"); }

    void HandleEventsUntil(const std::function<bool()>& done) override
    {
        steps.push_back("handle events");
        // done() is called with this mutex held, so it must not call Wake, which takes the same
        // one. Only the wait below lets go of it.
        std::unique_lock lock(mutex_);
        handling_ = true;
        changed_.notify_all();
        while (!done()) {
            changed_.wait(lock, [this] { return woken_; });
            // A Wake sent before the wait begins leaves the flag set, so the wait returns at once
            // instead of sleeping on. Clearing it makes the next round need a Wake of its own.
            woken_ = false;
        }
    }
    void Wake() noexcept override
    {
        const std::lock_guard lock(mutex_);
        woken_ = true;
        changed_.notify_all();
    }

    // For the work: returns once the windows handle events, the moment past.
    void WaitUntilHandling()
    {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [this] { return handling_; });
    }

    std::vector<std::string> steps;

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    bool handling_ = false;
    bool woken_ = false;
};

struct BusyCase {
    const char* name;
    bool outlastsTheMoment;
    bool fails;

    friend void PrintTo(const BusyCase& row, std::ostream* out) { *out << row.name; }
};

// Expected of failing work as well: its exception must not skip any of the last three steps.
const std::vector<std::string> aroundLongWork {"remember focus", "disable", "busy cursor", "handle events",
    "enable", "restore cursor", "restore focus"};

} // namespace

class WhileBusyWork : public ::testing::TestWithParam<BusyCase> { };

TEST_P(WhileBusyWork, WorkRunsOnAThreadOfItsOwnAndTheWindowsShowItOnlyPastTheMoment)
{
    const BusyCase& row = GetParam();
    RecordedWait wait;
    // A default id stands for no thread, so it also tells whether the work ran at all.
    std::thread::id workedOn;
    // Work that waits for the windows to handle events outlasts any moment,
    // and work that does nothing is done within an hour.
    const auto moment = row.outlastsTheMoment ? std::chrono::milliseconds(0) : std::chrono::hours(1);
    const auto work = [&] {
        workedOn = std::this_thread::get_id();
        if (row.outlastsTheMoment)
            wait.WaitUntilHandling();
        if (row.fails)
            throw std::runtime_error("the work's own failure");
    };

    if (row.fails) {
        try {
            WhileBusy(wait, wait, work, moment);
            ADD_FAILURE() << "the work's failure was not raised again";
        } catch (const std::runtime_error& e) {
            EXPECT_STREQ(e.what(), "the work's own failure");
        }
    } else {
        WhileBusy(wait, wait, work, moment);
    }

    EXPECT_NE(workedOn, std::thread::id());
    EXPECT_NE(workedOn, std::this_thread::get_id());
    // Within the moment the list must stay empty: not even the focus is remembered.
    EXPECT_EQ(wait.steps, row.outlastsTheMoment ? aroundLongWork : std::vector<std::string> {});
}

INSTANTIATE_TEST_SUITE_P(Work, WhileBusyWork,
    ::testing::Values(BusyCase {"WithinTheMoment", false, false}, BusyCase {"FailingWithinTheMoment", false, true},
        BusyCase {"PastTheMoment", true, false}, BusyCase {"FailingPastTheMoment", true, true}),
    RowName());
