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

// How many rows of area, in screen pixels, hold ink: from the first with a
// dark pixel to the last.
int inkHeight(const RECT& area)
{
    const int width = area.right - area.left, height = area.bottom - area.top;
    HDC screen = ::GetDC(nullptr);
    HDC memory = ::CreateCompatibleDC(screen);
    BITMAPINFO info {};
    info.bmiHeader = {sizeof info.bmiHeader, width, -height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    RGBQUAD* pixels = nullptr;
    HBITMAP bitmap = ::CreateDIBSection(screen, &info, DIB_RGB_COLORS, reinterpret_cast<void**>(&pixels), nullptr, 0);
    const HGDIOBJ previous = ::SelectObject(memory, bitmap);
    ::BitBlt(memory, 0, 0, width, height, screen, area.left, area.top, SRCCOPY);
    int first = -1, last = -1;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const RGBQUAD& pixel = pixels[y * width + x];
            if (pixel.rgbRed + pixel.rgbGreen + pixel.rgbBlue < 3 * 128) {
                first = first < 0 ? y : first;
                last = y;
                break;
            }
        }
    ::SelectObject(memory, previous);
    ::DeleteObject(bitmap);
    ::DeleteDC(memory);
    ::ReleaseDC(nullptr, screen);
    return first < 0 ? 0 : last - first + 1;
}

// The ink's height once the screen shows it: the pane paints, and the
// display shows what it painted, a moment after it is asked to.
int paintedInkHeight(const RECT& area)
{
    int seen = 0;
    eventually([&] {
        const int height = inkHeight(area);
        const bool settled = height > 0 && height == seen;
        seen = height;
        return settled;
    });
    return seen;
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

// Names too long for the pane's width: the lines they wrap into show the
// text's width in proportion to the pane's, and the space between lines
// its height. In a raster face, the text stopped growing at 175 %, and the
// same names wrapped into fewer lines from there.
TEST_F(AtDisplayDpi, LongNamesWrapAsAt96DpiAndTheirLinesGrowWithTheDpi)
{
    dir.write("Names.txt",
        "Alexandra Wilhelmina Montgomery-Fitzgerald\r\nBartholomew Augustine Featherstonehaugh\r\n"
        "Constance Evangeline Worthington-Smythe\r\nDesmond Peregrine Ashbourne of Kilkenny\r\n"
        "Eleanor Rosalind Vanderbilt-Harrington\r\nFlorian Maximilian Oppenheimer\r\n");
    start();
    app->click("Read");
    app->click("Display");
    HWND pane = app->pane();
    // Counting the empty line after the last line break, as at 96 dpi.
    constexpr int LinesAt96 = 12;
    const auto lines = static_cast<int>(::SendMessageA(pane, EM_GETLINECOUNT, 0, 0));
    EXPECT_EQ(lines, LinesAt96);
    // Lines 13 pixels apart at 96 dpi, as the design's font sets them; a
    // scaled font's hinting may add a little.
    const auto lineTop = [pane](int line) {
        const LRESULT first = ::SendMessageA(pane, EM_LINEINDEX, line, 0);
        return static_cast<short>(HIWORD(::SendMessageA(pane, EM_POSFROMCHAR, first, 0)));
    };
    const double apart = double(lineTop(lines - 1) - lineTop(0)) / (lines - 1);
    EXPECT_NEAR(apart, 13.0 * expectedDpi() / 96, 1.3 * expectedDpi() / 96) << "pixels between lines";
    // And the letters themselves, which a font stretched from a smaller size
    // leaves small, however far apart it sets them: the first line, from
    // the top of its tallest letters to its baseline, 8 pixels high at 96
    // dpi, give or take a fifth for hinting.
    RECT firstLine {1, lineTop(0), 1 + ::MulDiv(150, expectedDpi(), 96), lineTop(1)};
    ::MapWindowPoints(pane, nullptr, reinterpret_cast<POINT*>(&firstLine), 2);
    ::RedrawWindow(pane, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    EXPECT_NEAR(paintedInkHeight(firstLine), 8.0 * expectedDpi() / 96, 1.6 * expectedDpi() / 96) << "pixels of ink";
    screenshot("namelist-win32-long-names");
}

// A screen too small for the design scaled: 1920x1080 at 175 % and 300 %.
// Each row runs on its own display (tests/wine/at-dpi --screen), which it
// checks first.
struct SmallScreen {
    const char* name;
    int dpi;
    SIZE screen;
    Bounds frame;
    Bounds pane;
    friend void PrintTo(const SmallScreen& row, std::ostream* out) { *out << row.name; }
};

class FrameOnASmallScreen : public AtDisplayDpi, public ::testing::WithParamInterface<SmallScreen> {
protected:
    void SetUp() override
    {
        AtDisplayDpi::SetUp();
        ASSERT_EQ(expectedDpi(), GetParam().dpi) << "the row runs on another display";
        ASSERT_EQ(::GetSystemMetrics(SM_CXSCREEN), GetParam().screen.cx);
        ASSERT_EQ(::GetSystemMetrics(SM_CYSCREEN), GetParam().screen.cy);
    }
};

TEST_P(FrameOnASmallScreen, IsWholeOnTheWorkArea)
{
    start();
    RECT frame;
    ::GetWindowRect(app->mainWindow(), &frame);
    MONITORINFO monitor {};
    monitor.cbSize = sizeof monitor;
    ASSERT_TRUE(::GetMonitorInfoA(::MonitorFromWindow(app->mainWindow(), MONITOR_DEFAULTTONEAREST), &monitor));
    RECT whole;
    ::UnionRect(&whole, &frame, &monitor.rcWork);
    EXPECT_TRUE(::EqualRect(&whole, &monitor.rcWork)) << ::testing::PrintToString(BoundsOf(frame)) << " on "
                                                      << ::testing::PrintToString(BoundsOf(monitor.rcWork));
    EXPECT_EQ(BoundsOf(frame), GetParam().frame);
    EXPECT_TRUE(withinAPixel(ClientBounds(app->pane()), GetParam().pane));
    screenshot("namelist-win32-small-screen");
}

INSTANTIATE_TEST_SUITE_P(FullHd, FrameOnASmallScreen,
    ::testing::Values(
        // The design's place and size, 336,261 1624x840, end past the
        // right and bottom edges: moved in, at the design's size.
        SmallScreen {"At175Percent", 168, {1920, 1080}, {296, 240, 1624, 840}, {336, 84, 324, 548}},
        // Not even the size fits: the work area's; the pane keeps its place
        // and size, and what falls outside the client area is not seen.
        SmallScreen {"At300Percent", 288, {1920, 1080}, {0, 0, 1920, 1080}, {576, 144, 555, 939}}),
    [](const ::testing::TestParamInfo<SmallScreen>& row) { return std::string(row.param.name); });
