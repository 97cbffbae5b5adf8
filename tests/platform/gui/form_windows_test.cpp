// Where a form made and placed before it shows lands. The program places a
// hidden form by its own rules, not through the system's default handling of
// the move, which held the frame to the least size a user may drag it to:
// the frame must keep that least size all the same, and otherwise its design.

#include "platform/gui/application.h"
#include "platform/gui/form.h"

#include "form_window_windows.h"
#include "gui_session.h"
#include "row_name.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <ostream>
#include <string>

namespace {

struct Design {
    std::string name;
    int left, top, width, height;
};

void PrintTo(const Design& design, std::ostream* out)
{
    *out << design.name;
}

class HiddenForm : public ::testing::TestWithParam<Design> {
protected:
    void SetUp() override { GuiSession::application().CreateForm(form); }
    void TearDown() override { GuiSession::application().DestroyForm(form); }

    GuiSession session;
    TForm* form = nullptr;
};

} // namespace

TEST_P(HiddenForm, KeepsItsDesignAndNeverLessThanAUserMayDragItTo)
{
    const Design& design = GetParam();
    form->SetBounds(design.left, design.top, design.width, design.height);
    HWND window = ThisThreadsForm();
    ASSERT_NE(window, nullptr);
    ASSERT_FALSE(::IsWindowVisible(window));
    // The tests' screen is at 96 dpi and holds each design whole.
    RECT frame {};
    ::GetWindowRect(window, &frame);
    EXPECT_EQ(frame.left, design.left);
    EXPECT_EQ(frame.top, design.top);
    EXPECT_EQ(frame.right - frame.left, std::max(design.width, ::GetSystemMetrics(SM_CXMINTRACK)));
    EXPECT_EQ(frame.bottom - frame.top, std::max(design.height, ::GetSystemMetrics(SM_CYMINTRACK)));
}

INSTANTIATE_TEST_SUITE_P(Designs, HiddenForm,
    ::testing::Values(Design {"TheProgramsOwn", 192, 149, 928, 480}, Design {"NarrowerAndLowerThanTheLeast", 40, 30, 8, 4},
        Design {"NarrowerOnly", 40, 30, 8, 300}, Design {"LowerOnly", 40, 30, 300, 4}),
    RowName());
