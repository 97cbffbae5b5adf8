// namelist.exe on a display of another scale: the window and its controls
// laid out at the display's DPI, and the program worked there as anywhere.
// tests/wine/at-dpi runs these once per DPI, in a Wine prefix whose display
// has it, and says which in NAMELIST_E2E_DPI.

#include "namelist_process.h"
#include "window_bounds.h"
#include "screenshot.h"

#include "scratch_dir.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <cstdlib>
#include <memory>
#include <ostream>
#include <string>

namespace {

int expectedDpi()
{
    const char* dpi = std::getenv("NAMELIST_E2E_DPI");
    return dpi && *dpi ? std::atoi(dpi) : 96;
}

Bounds scaled(const Bounds& design, int dpi)
{
    return {::MulDiv(design.left, dpi, 96), ::MulDiv(design.top, dpi, 96), ::MulDiv(design.width, dpi, 96),
        ::MulDiv(design.height, dpi, 96)};
}

// The same, give or take a pixel in each number.
::testing::AssertionResult withinAPixel(const Bounds& actual, const Bounds& wanted)
{
    const auto off = [](LONG a, LONG b) { return a - b > 1 || b - a > 1; };
    if (off(actual.left, wanted.left) || off(actual.top, wanted.top) || off(actual.width, wanted.width)
        || off(actual.height, wanted.height))
        return ::testing::AssertionFailure() << ::testing::PrintToString(actual) << " where "
                                             << ::testing::PrintToString(wanted) << " was wanted";
    return ::testing::AssertionSuccess();
}

} // namespace

class AtDisplayDpi : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Nothing here would show a fault on a display left at 96 dpi.
        HDC screen = ::GetDC(nullptr);
        const int dpi = ::GetDeviceCaps(screen, LOGPIXELSY);
        ::ReleaseDC(nullptr, screen);
        ASSERT_EQ(dpi, expectedDpi()) << "the display is not at the DPI asked for";
    }
    void TearDown() override
    {
        if (app) {
            EXPECT_EQ(app->close(), 0);
        }
    }
    void start() { app = std::make_unique<NamelistProcess>(ProgramUnderTest(), dir.path()); }
    // For a person to look at, in the build folder; painting has no message
    // to wait for.
    void screenshot(const std::string& name) const
    {
        app->sync();
        ::Sleep(500);
        EXPECT_TRUE(SaveScreenshot(OutputFolder() / (name + "-" + std::to_string(expectedDpi()) + "dpi.png")));
    }

    ScratchDir dir;
    std::unique_ptr<NamelistProcess> app;
};

TEST_F(AtDisplayDpi, WindowAndControlsAreTheDesignScaled)
{
    const int dpi = expectedDpi();
    start();
    RECT frame;
    ::GetWindowRect(app->mainWindow(), &frame);
    EXPECT_TRUE(withinAPixel(BoundsOf(frame), scaled({192, 149, 928, 480}, dpi)));
    const struct {
        const char* name;
        HWND window;
        Bounds design;
    } controls[] = {
        {"Read", app->button("Read"), {56, 40, 75, 25}},
        {"Display", app->button("Display"), {56, 80, 75, 25}},
        {"AtoZ", app->button("AtoZ"), {56, 120, 75, 25}},
        {"pane", app->pane(), {192, 48, 185, 313}},
    };
    for (const auto& control : controls)
        EXPECT_TRUE(withinAPixel(ClientBounds(control.window), scaled(control.design, dpi))) << control.name;
}

TEST_F(AtDisplayDpi, ReadDisplayAndAtoZWork)
{
    dir.write("Names.txt", "bob\r\nBob\r\nalice\r\n");
    start();
    app->click("Read");
    app->click("Display");
    EXPECT_EQ(app->paneText(), "bob\r\nBob\r\nalice\r\n");
    app->click("AtoZ");
    EXPECT_EQ(app->paneText(), "Bob\r\nalice\r\nbob\r\n");
    // The fresh pane AtoZ gives keeps its place at this DPI.
    EXPECT_TRUE(withinAPixel(ClientBounds(app->pane()), scaled({192, 48, 185, 313}, expectedDpi())));
    EXPECT_TRUE(app->boxes().empty());
    screenshot("namelist-win32");
}

TEST_F(AtDisplayDpi, TheBoxShowsAndHoldsItsOwnerWhileItDoes)
{
    // The longest message there is, for the screenshot to show it whole.
    std::string names;
    for (int i = 1; i <= 21; ++i)
        names += "name" + std::to_string(i) + "\r\n";
    dir.write("Names.txt", names);
    start();
    app->click("Read");
    const auto boxes = app->boxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes.front().text, "Too many names: only the first 20 of Names.txt were read.");
    EXPECT_EQ(::GetWindow(boxes.front().window, GW_OWNER), app->mainWindow());
    EXPECT_FALSE(::IsWindowEnabled(app->mainWindow()));
    screenshot("namelist-win32-box");
    app->pressOk(boxes.front());
    EXPECT_TRUE(::IsWindowEnabled(app->mainWindow()));
}
