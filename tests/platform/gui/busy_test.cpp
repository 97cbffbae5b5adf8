#include "platform/gui/busy.h"

#include "fake_windows.h"
#include "row_name.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <ostream>
#include <stdexcept>
#include <thread>

namespace {

// The windows waiting on the work's thread; the events they handle are the
// wake-ups the work's thread sends. What the user saw while they handled
// events is kept for the test to look at.
class FakeBusyWindows : public FakeWindows, public BusyWait {
public:
    void ShowBusyCursor() override { cursorBusy = true; }
    void RestoreCursor() noexcept override { cursorBusy = false; }

    void HandleEventsUntil(const std::function<bool()>& done) override
    {
        handledEvents = true;
        tookInputWhileHandling = takeInput;
        cursorBusyWhileHandling = cursorBusy;
        std::unique_lock lock(mutex_);
        handling_ = true;
        changed_.notify_all();
        while (!done()) {
            changed_.wait(lock, [this] { return woken_; });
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

    bool cursorBusy = false;
    bool handledEvents = false;
    bool tookInputWhileHandling = true;
    bool cursorBusyWhileHandling = false;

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

} // namespace

class WhileBusyWork : public ::testing::TestWithParam<BusyCase> { };

TEST_P(WhileBusyWork, WorkRunsOnAThreadOfItsOwnAndTheWindowsShowItOnlyPastTheMoment)
{
    const BusyCase& row = GetParam();
    FakeBusyWindows wait;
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
    // Work within the moment goes unnoticed; longer work shows the busy
    // cursor and takes no input, and afterwards all is as it was.
    EXPECT_EQ(wait.handledEvents, row.outlastsTheMoment);
    if (row.outlastsTheMoment) {
        EXPECT_FALSE(wait.tookInputWhileHandling);
        EXPECT_TRUE(wait.cursorBusyWhileHandling);
    }
    EXPECT_TRUE(wait.takeInput);
    EXPECT_FALSE(wait.cursorBusy);
    EXPECT_EQ(wait.focus, "Read");
}

INSTANTIATE_TEST_SUITE_P(Work, WhileBusyWork,
    ::testing::Values(BusyCase {"WithinTheMoment", false, false}, BusyCase {"FailingWithinTheMoment", false, true},
        BusyCase {"PastTheMoment", true, false}, BusyCase {"FailingPastTheMoment", true, true}),
    RowName());
