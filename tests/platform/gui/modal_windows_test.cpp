/*
 * Runs ShowModally against a recorder and compares the whole list of calls, once with a box that
 * returns and once with one that throws.
 */
#include "platform/gui/modal_windows.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Records what is done to the windows, and in which order.
class RecordedWindows : public ModalWindows {
public:
    void RememberFocus() override { steps.push_back("remember focus"); }
    void DisableAll() override { steps.push_back("disable"); }
    void EnableAgain() noexcept override { steps.push_back("enable"); }
    void RestoreFocus() noexcept override { steps.push_back("restore focus"); }

    std::vector<std::string> steps;
};

// Compared as a whole, so a step missing, doubled or out of place fails: focus is remembered
// before disabling and restored only after enabling.
const std::vector<std::string> aroundTheBox {"remember focus", "disable", "box", "enable", "restore focus"};

} // namespace

TEST(BoxModality, WindowsDisabledOnlyWhileTheBoxShows)
{
    RecordedWindows windows;
    ShowModally(windows, [&] { windows.steps.push_back("box"); });
    EXPECT_EQ(windows.steps, aroundTheBox);
}

TEST(BoxModality, WindowsComeBackWhenTheBoxFails)
{
    RecordedWindows windows;
    EXPECT_THROW(ShowModally(windows,
                     [&] {
                         // Recorded before the throw, so both tests can expect the same five
                         // steps.
                         windows.steps.push_back("box");
                         throw std::runtime_error("no box");
                     }),
        std::runtime_error);
    EXPECT_EQ(windows.steps, aroundTheBox);
}
