/*
 * Checks how ShowModally and WindowsDisabled leave the windows, and which form BoxOwner picks. The
 * first two act on FakeWindows, whose input flag and focus are read during and after the call.
 * BoxOwner is tried on forms created through the GuiSession's application.
 */
#include "platform/gui/application.h"
#include "platform/gui/form.h"
#include "platform/gui/modal_windows.h"

#include "fake_windows.h"
#include "gui_session.h"
#include "row_name.h"

#include <gtest/gtest.h>

#include <ostream>
#include <stdexcept>

namespace {

struct BoxCase {
    const char* name;
    bool boxFails;

    friend void PrintTo(const BoxCase& row, std::ostream* out) { *out << row.name; }
};

} // namespace

class WindowsShownModally : public ::testing::TestWithParam<BoxCase> { };

TEST_P(WindowsShownModally, TakeNoInputWhileTheBoxShowsAndComeBackAsTheyWereHoweverItGoes)
{
    FakeWindows windows;
    bool shown = false;
    const auto box = [&] {
        shown = true;
        EXPECT_FALSE(windows.takeInput) << "the windows take input while the box shows";
        if (GetParam().boxFails)
            throw std::runtime_error("no box");
    };
    if (GetParam().boxFails)
        EXPECT_THROW(ShowModally(windows, box), std::runtime_error);
    else
        ShowModally(windows, box);
    // Without this, a ShowModally that skipped the box would pass the Answered row, as the check
    // for disabled windows sits inside the box.
    EXPECT_TRUE(shown);
    EXPECT_TRUE(windows.takeInput);
    EXPECT_EQ(windows.focus, "Read");
}

INSTANTIATE_TEST_SUITE_P(Boxes, WindowsShownModally,
    ::testing::Values(BoxCase {"Answered", false}, BoxCase {"FailingToShow", true}), RowName());

TEST(WindowsDisabled, TakesBackWhatTheMomentShowedOnceTheWindowsTakeInputAgain)
{
    FakeWindows windows;
    // Starts false, so only a callback that runs while input is on can turn it true.
    bool takeInputWhenRestored = false;
    {
        // The block ends the guard's life before the checks that follow it.
        const WindowsDisabled disabled(windows, [&] { takeInputWhenRestored = windows.takeInput; });
        EXPECT_FALSE(windows.takeInput);
    }
    EXPECT_TRUE(takeInputWhenRestored);
    EXPECT_EQ(windows.focus, "Read");
}

// The box belongs to the form the user is in; with none of the program's
// forms active (a screen reader's press while another program has the
// keyboard), to the main form, never to nobody.
class BoxOwnerOf : public ::testing::Test {
protected:
    void SetUp() override
    {
        GuiSession::application().CreateForm(first);
        GuiSession::application().CreateForm(second);
    }
    void TearDown() override
    {
        GuiSession::application().DestroyForm(second);
        GuiSession::application().DestroyForm(first);
    }

    // As a member it is built before SetUp creates the forms and outlives TearDown, which destroys
    // them.
    GuiSession session;
    TForm* first = nullptr;
    TForm* second = nullptr;
};

TEST_F(BoxOwnerOf, TheActiveFormIsThatForm)
{
    // Matches the form created second, so an owner that was simply the first form would fail.
    EXPECT_EQ(BoxOwner([&](const TForm& form) { return &form == second; }), second);
}

TEST_F(BoxOwnerOf, NoActiveFormIsTheMainForm)
{
    TForm* main = GuiSession::application().MainForm();
    // Were this null, an owner of nobody would pass the comparison.
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(BoxOwner([](const TForm&) { return false; }), main);
}
