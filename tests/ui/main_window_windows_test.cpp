// The pane as Windows shows names: bytes of the ANSI code page, never decoded;
// what a paste may put in it; and where the focus goes.

#include "main_window_fixture.h"
#include "form_window_windows.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <richedit.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <initializer_list>
#include <ostream>
#include <string>

using namespace std::string_literals;

namespace {

HWND paneWindow()
{
    HWND form = ThisThreadsForm();
    return form ? ::FindWindowExA(form, nullptr, "RICHEDIT", nullptr) : nullptr;
}

HWND buttonWindow(const char* caption)
{
    HWND form = ThisThreadsForm();
    return form ? ::FindWindowExA(form, nullptr, "Button", caption) : nullptr;
}

// The pane's text as another program reads it: WM_GETTEXT, in the ANSI
// code page. The control gives its length in characters, which may take
// two bytes each.
std::string paneBytes()
{
    HWND pane = paneWindow();
    std::string text(2 * static_cast<std::size_t>(::SendMessageA(pane, WM_GETTEXTLENGTH, 0, 0)) + 1, '\0');
    text.resize(static_cast<std::size_t>(
        ::SendMessageA(pane, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()))));
    return text;
}

// Characters as the control counts them against its limit.
LONG paneLength()
{
    GETTEXTLENGTHEX how {GTL_NUMCHARS | GTL_PRECISE, 1200};
    return static_cast<LONG>(::SendMessageA(paneWindow(), EM_GETTEXTLENGTHEX, reinterpret_cast<WPARAM>(&how), 0));
}

// What the code page makes of bytes, read back as bytes: how the system
// shows a sequence it has no character for.
std::string roundTrip(const std::string& bytes)
{
    wchar_t wide[16] {};
    const int units = ::MultiByteToWideChar(CP_ACP, 0, bytes.data(), static_cast<int>(bytes.size()), wide, 16);
    char back[64] {};
    const int length = ::WideCharToMultiByte(CP_ACP, 0, wide, units, back, sizeof back, nullptr, nullptr);
    return std::string(back, static_cast<std::size_t>(length));
}

// Bytes compared, and where they differ told in a few: the names here run
// to thousands of bytes.
::testing::AssertionResult sameBytes(const std::string& actual, const std::string& expected)
{
    if (actual == expected)
        return ::testing::AssertionSuccess();
    std::size_t at = 0;
    while (at < actual.size() && at < expected.size() && actual[at] == expected[at])
        ++at;
    const auto around = [at](const std::string& bytes) {
        std::string hex;
        const std::size_t from = at < 4 ? 0 : at - 4;
        for (std::size_t i = from; i < bytes.size() && i < at + 8; ++i) {
            char byte[4];
            std::snprintf(byte, sizeof byte, "%02x ", static_cast<unsigned char>(bytes[i]));
            hex += byte;
        }
        return hex;
    };
    return ::testing::AssertionFailure() << actual.size() << " bytes where " << expected.size()
                                         << " were expected, first different at byte " << at << ": "
                                         << around(actual) << "where expected " << around(expected);
}

char replacement()
{
    CPINFO codePage {};
    ::GetCPInfo(CP_ACP, &codePage);
    return static_cast<char>(codePage.DefaultChar[0]);
}

} // namespace

TEST_F(MainWindow, BytesOfTheCodePageShowAsTheyAre)
{
    // All of them: the high half, and the control bytes that end no line.
    std::string every;
    for (int byte = 1; byte < 256; ++byte)
        if (byte != '\n' && byte != '\r' && byte != 0x1A)
            every += static_cast<char>(byte);
    names("Zo\xeb\n" + every + "\n");
    Click(form->btnRead);
    Click(form->btnDisplay);
    EXPECT_TRUE(session.boxes.empty());
    EXPECT_EQ(pane(), (Lines{"Zo\xeb", every}));
}

TEST_F(MainWindow, NulShowsAsTheCodePagesReplacementAndTheRestOfTheNameStays)
{
    names("C\0D\n\0\nE\0\0\n"s);
    Click(form->btnRead);
    Click(form->btnDisplay);
    EXPECT_EQ(pane(), (Lines{"C"s + replacement() + "D", std::string(1, replacement()), "E"s + replacement() + replacement()}));
    EXPECT_EQ(form->arrNames[1], "C\0D"s);
}

TEST_F(MainWindow, ControlBytesNeverBreakANameOverTwoLines)
{
    names("A\vB\nA\fB\n");
    Click(form->btnRead);
    Click(form->btnDisplay);
    HWND pane = paneWindow();
    ASSERT_NE(pane, nullptr);
    // Two names, and the empty line the caret waits on below them.
    EXPECT_EQ(::SendMessageA(pane, EM_GETLINECOUNT, 0, 0), 3);
}

TEST_F(MainWindow, LinesReadFromThePaneFollowEveryChangeToIt)
{
    names("b\na\n");
    Click(form->btnRead);
    Click(form->btnDisplay);
    EXPECT_EQ(pane(), (Lines{"b", "a"}));
    ::SendMessageA(paneWindow(), WM_SETTEXT, 0, reinterpret_cast<LPARAM>("x\r\ny"));
    EXPECT_EQ(pane(), (Lines{"x", "y"}));
    ::SendMessageA(paneWindow(), WM_CHAR, 'z', 1);
    EXPECT_EQ(pane(), (Lines{"zx", "y"}));
    Click(form->btnAtoZ);
    EXPECT_EQ(pane(), (Lines{"a", "b"}));
}

// Names in the ANSI code page, shown and read back. ctest runs these in code
// page 1252 with the rest, and again in 932 (Japanese, double-byte), where
// NAMELIST_CODE_PAGE tells them so.
class CodePage : public MainWindow {
protected:
    void SetUp() override
    {
        MainWindow::SetUp();
        if (const char* wanted = std::getenv("NAMELIST_CODE_PAGE")) {
            ASSERT_EQ(::GetACP(), static_cast<UINT>(std::atoi(wanted)))
                << "the system's code page is not the one asked for";
        }
    }
    static bool doubleByte() { return ::GetACP() == 932; }

    void show(const std::string& file)
    {
        names(file);
        Click(form->btnRead);
        Click(form->btnDisplay);
        EXPECT_TRUE(session.boxes.empty());
    }
};

TEST_F(CodePage, ANameBeginningWithTheBytesOfAUtf8ByteOrderMarkIsNotDecoded)
{
    if (!doubleByte()) {
        // "ï»¿Ann" and "ï»¿été" in 1252.
        show("\xef\xbb\xbf" "Ann\n\xef\xbb\xbf\xe9t\xe9\nZed\n");
        EXPECT_TRUE(sameBytes(paneBytes(), "\xef\xbb\xbf" "Ann\r\n\xef\xbb\xbf\xe9t\xe9\r\nZed\r\n"));
    } else {
        // In 932 the same bytes are a pair the code page has no character
        // for, and a half-width katakana: shown as the system shows them.
        show("\xef\xbb\xbf" "Ann\nZed\n");
        const std::string shown = roundTrip("\xef\xbb\xbf");
        EXPECT_EQ(shown.size(), 3u);
        EXPECT_TRUE(sameBytes(paneBytes(), shown + "Ann\r\nZed\r\n"));
    }
}

TEST_F(CodePage, ANameLongerThanTheControlsStreamPieceReadsBackAsItsBytes)
{
    // The control reads plain text in pieces of 4,096 bytes; a piece must
    // never end between the two bytes of a character.
    std::string longName = "A";
    std::string shortName = "B";
    for (int i = 0; i < 3000; ++i) {
        longName += doubleByte() ? "\x82\xa0" : "\xe0\xe9"; // あ; àé
        shortName += doubleByte() ? "\x88\x9f" : "\xfc";    // 亜; ü
    }
    show(longName + "\n" + shortName + "\n" + longName + "\n");
    EXPECT_TRUE(sameBytes(paneBytes(), longName + "\r\n" + shortName + "\r\n" + longName + "\r\n"));
}

TEST_F(CodePage, ALeadByteAtTheEndOfANameLeavesTheLineBreak)
{
    if (!doubleByte())
        GTEST_SKIP() << "code page " << ::GetACP() << " has no lead bytes";
    show("A\x82\nB\n");
    std::string expected = "A";
    expected += roundTrip("\x82");
    expected += "\r\nB\r\n";
    EXPECT_TRUE(sameBytes(paneBytes(), expected));
}

TEST_F(CodePage, ANulAfterALeadByteShowsAsTheReplacementAndTheLineGoesOn)
{
    if (!doubleByte())
        GTEST_SKIP() << "code page " << ::GetACP() << " has no lead bytes";
    show("\x82\0X\n\x82\xa0\0\0\x82\xa0\n"s);
    std::string expected = roundTrip("\x82");
    expected += replacement();
    expected += "X\r\n\x82\xa0";
    expected += std::string(2, replacement());
    expected += "\x82\xa0\r\n";
    EXPECT_TRUE(sameBytes(paneBytes(), expected));
}

// The pane holds its limit against a paste. The clipboard is one for the
// whole Wine session: ctest runs the cases that use it alone.
namespace {

void putOnClipboard(const std::wstring& text)
{
    ASSERT_TRUE(::OpenClipboard(ThisThreadsForm()));
    ::EmptyClipboard();
    const std::size_t bytes = (text.size() + 1) * sizeof(wchar_t);
    HGLOBAL data = ::GlobalAlloc(GMEM_MOVEABLE, bytes);
    ASSERT_NE(data, nullptr);
    std::memcpy(::GlobalLock(data), text.c_str(), bytes);
    ::GlobalUnlock(data);
    ASSERT_NE(::SetClipboardData(CF_UNICODETEXT, data), nullptr);
    ::CloseClipboard();
}

// Sends a key to the pane as if the modifiers were held down.
void keyWithModifiers(WPARAM key, std::initializer_list<int> modifiers)
{
    BYTE saved[256] {};
    ::GetKeyboardState(saved);
    BYTE held[256];
    std::memcpy(held, saved, sizeof held);
    for (int modifier : modifiers)
        held[modifier] |= 0x80;
    ::SetKeyboardState(held);
    ::SendMessageA(paneWindow(), WM_KEYDOWN, key, 1);
    ::SetKeyboardState(saved);
}

struct PasteCase {
    const char* name;
    std::function<void()> paste;

    friend void PrintTo(const PasteCase& row, std::ostream* out) { *out << row.name; }
};

// 20,000 characters: lines of a few letters.
std::wstring moreThanTheLimit()
{
    std::wstring text;
    while (text.size() < 20000)
        text += L"abc\r\n";
    return text;
}

} // namespace

class ClipboardPaste : public MainWindow, public ::testing::WithParamInterface<PasteCase> { };

TEST_P(ClipboardPaste, OfMoreThanTheLimitLeavesAtMostTheLimitAndADisplayPastItIsRefused)
{
    const int limit = MaxLengthOf(form->redtafvoer);
    ASSERT_EQ(limit, 16384);
    putOnClipboard(moreThanTheLimit());
    GetParam().paste();
    // Up to the limit, but for a line break that would not fit whole.
    EXPECT_LE(paneLength(), limit);
    EXPECT_GE(paneLength(), limit - 1);
    EXPECT_EQ(::SendMessageA(paneWindow(), EM_GETLIMITTEXT, 0, 0), limit);
    EXPECT_EQ(paneBytes().substr(0, 10), "abc\r\nabc\r\n");

    // A name that fits only a pane whose limit was raised.
    names(std::string(static_cast<std::size_t>(limit), 'm') + "\nAnn\n");
    Click(form->btnRead);
    Click(form->btnAtoZ);
    EXPECT_EQ(boxTexts(), Lines{"RichEdit line insertion error."});
    EXPECT_EQ(pane(), Lines{"Ann"});
}

INSTANTIATE_TEST_SUITE_P(Ways, ClipboardPaste,
    ::testing::Values(PasteCase {"WmPaste", [] { ::SendMessageA(paneWindow(), WM_PASTE, 0, 0); }},
        PasteCase {"PasteSpecial", [] { ::SendMessageA(paneWindow(), EM_PASTESPECIAL, CF_UNICODETEXT, 0); }},
        PasteCase {"CtrlV", [] { keyWithModifiers('V', {VK_CONTROL}); }},
        PasteCase {"ShiftInsert", [] { keyWithModifiers(VK_INSERT, {VK_SHIFT}); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MainWindow, ClipboardPasteThatFitsGoesInWholeInPlaceOfTheSelection)
{
    ::SendMessageA(paneWindow(), WM_SETTEXT, 0, reinterpret_cast<LPARAM>("one two"));
    CHARRANGE two {4, 7};
    ::SendMessageA(paneWindow(), EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&two));
    putOnClipboard(L"{\\rtf1 x}\r\n\x00e9t\x00e9");
    ::SendMessageA(paneWindow(), WM_PASTE, 0, 0);
    EXPECT_TRUE(sameBytes(paneBytes(), "one {\\rtf1 x}\r\n\xe9t\xe9"));
}

TEST_F(MainWindow, ClipboardPasteIntoAFullPaneCountsTheSelectionItReplaces)
{
    const int limit = MaxLengthOf(form->redtafvoer);
    ::SendMessageA(paneWindow(), WM_SETTEXT, 0,
        reinterpret_cast<LPARAM>(std::string(static_cast<std::size_t>(limit), 'm').c_str()));
    ASSERT_EQ(paneLength(), limit);
    putOnClipboard(L"xyz");
    ::SendMessageA(paneWindow(), WM_PASTE, 0, 0);
    EXPECT_EQ(paneLength(), limit);
    EXPECT_EQ(paneBytes().find('x'), std::string::npos);
    CHARRANGE two {0, 2};
    ::SendMessageA(paneWindow(), EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&two));
    ::SendMessageA(paneWindow(), WM_PASTE, 0, 0);
    EXPECT_EQ(paneLength(), limit);
    EXPECT_EQ(paneBytes().substr(0, 3), "xym");
}

TEST_F(MainWindow, TextPutInByAnotherProgramPastTheLimitIsCutToIt)
{
    const int limit = MaxLengthOf(form->redtafvoer);
    const std::string text = std::string(static_cast<std::size_t>(limit), 'm') + "tail";
    ::SendMessageA(paneWindow(), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
    EXPECT_EQ(paneLength(), limit);
    EXPECT_EQ(::SendMessageA(paneWindow(), EM_GETLIMITTEXT, 0, 0), limit);
    names("Ann\n");
    Click(form->btnRead);
    Click(form->btnDisplay);
    EXPECT_EQ(boxTexts(), Lines{"RichEdit line insertion error."});
}

TEST_F(MainWindow, AtoZOverAFullPaneLeavesThePaneItsPlaceItsLookAndItsFocus)
{
    names("b\na\n");
    Click(form->btnRead);
    HWND before = paneWindow();
    RECT bounds {};
    ::GetWindowRect(before, &bounds);
    const LONG style = ::GetWindowLongA(before, GWL_STYLE);
    const LONG extendedStyle = ::GetWindowLongA(before, GWL_EXSTYLE);
    const LRESULT font = ::SendMessageA(ThisThreadsForm(), WM_GETFONT, 0, 0);
    std::string full;
    while (full.size() + 2 <= static_cast<std::size_t>(MaxLengthOf(form->redtafvoer)))
        full += "\r\n";
    ::SendMessageA(before, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(full.c_str()));
    ::SetFocus(before);

    Click(form->btnAtoZ);
    EXPECT_EQ(pane(), (Lines{"a", "b"}));
    HWND after = paneWindow();
    EXPECT_EQ(after, before);
    RECT boundsAfter {};
    ::GetWindowRect(after, &boundsAfter);
    EXPECT_TRUE(::EqualRect(&bounds, &boundsAfter));
    EXPECT_EQ(::GetWindowLongA(after, GWL_STYLE), style);
    EXPECT_EQ(::GetWindowLongA(after, GWL_EXSTYLE), extendedStyle);
    EXPECT_EQ(::SendMessageA(after, EM_GETLIMITTEXT, 0, 0), MaxLengthOf(form->redtafvoer));
    EXPECT_EQ(::GetFocus(), after);
    // Its place in the tab order: after AtoZ, before Read.
    EXPECT_EQ(::GetNextDlgTabItem(ThisThreadsForm(), buttonWindow("AtoZ"), FALSE), after);
    EXPECT_EQ(::GetNextDlgTabItem(ThisThreadsForm(), after, FALSE), buttonWindow("Read"));
    // Its font, which shows in the width of a line it lays out.
    EXPECT_NE(font, 0);
    HDC dc = ::GetDC(after);
    ::SelectObject(dc, reinterpret_cast<HFONT>(font));
    SIZE expected {};
    ::GetTextExtentPoint32A(dc, "a", 1, &expected);
    ::ReleaseDC(after, dc);
    POINTL a {}, end {};
    ::SendMessageA(after, EM_POSFROMCHAR, reinterpret_cast<WPARAM>(&a), 0);
    ::SendMessageA(after, EM_POSFROMCHAR, reinterpret_cast<WPARAM>(&end), 1);
    EXPECT_EQ(end.x - a.x, expected.cx);
}

// A full pane is emptied in place, whatever its lines: the same window, with
// its focus and limit, for whatever holds it; what AtoZ cleared is not to be
// had back by an undo, and the pane's undo goes on working for what comes
// after. Short lines make the most paragraphs, which Wine's rich edit is
// slowest to delete.
struct FullPane {
    const char* name;
    const char* line;
};

void PrintTo(const FullPane& pane, std::ostream* out)
{
    *out << pane.name;
}

class AtoZOverAFullPane : public MainWindow, public ::testing::WithParamInterface<FullPane> { };

TEST_P(AtoZOverAFullPane, KeepsItsWindowAndDropsWhatItCleared)
{
    names("b\na\n");
    Click(form->btnRead);
    HWND before = paneWindow();
    const std::string line = GetParam().line;
    std::string lines;
    while (lines.size() + line.size() <= static_cast<std::size_t>(MaxLengthOf(form->redtafvoer)))
        lines += line;
    ::SendMessageA(before, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(lines.c_str()));
    ::SendMessageA(before, WM_CHAR, 'y', 1);
    ::SetFocus(before);

    Click(form->btnAtoZ);
    ASSERT_EQ(paneWindow(), before);
    EXPECT_EQ(pane(), (Lines{"a", "b"}));
    EXPECT_EQ(::GetFocus(), before);
    EXPECT_EQ(::SendMessageA(before, EM_GETLIMITTEXT, 0, 0), MaxLengthOf(form->redtafvoer));
    ::SendMessageA(before, WM_CHAR, 'z', 1);
    ASSERT_NE(::SendMessageA(before, EM_CANUNDO, 0, 0), 0) << "typing after AtoZ cannot be undone";
    ::SendMessageA(before, EM_UNDO, 0, 0);
    EXPECT_EQ(paneBytes().find('z'), std::string::npos) << "the typing was not undone";
    for (int undone = 0; undone < 10 && ::SendMessageA(before, EM_CANUNDO, 0, 0); ++undone)
        ::SendMessageA(before, EM_UNDO, 0, 0);
    EXPECT_EQ(paneBytes().find_first_of("xy"), std::string::npos) << "an undo brought back what AtoZ cleared";
}

INSTANTIATE_TEST_SUITE_P(Lines, AtoZOverAFullPane,
    ::testing::Values(FullPane {"Names", "Maximilian\r\n"}, FullPane {"OneCharacterLines", "x\r\n"},
        FullPane {"EmptyLines", "\r\n"}),
    [](const ::testing::TestParamInfo<FullPane>& info) { return std::string(info.param.name); });

// Wine does not deactivate the only window when it is minimized, and focuses
// the window itself when it is restored. The window in front is one for the
// whole Wine session: ctest runs the cases about the focus alone.
class FocusAfterMinimizeAndRestore : public MainWindow, public ::testing::WithParamInterface<const char*> { };

TEST_P(FocusAfterMinimizeAndRestore, StaysWhereItWas)
{
    HWND target = std::string(GetParam()) == "Pane" ? paneWindow() : buttonWindow(GetParam());
    ASSERT_NE(target, nullptr);
    ::SetFocus(target);
    ASSERT_EQ(::GetFocus(), target);
    ::ShowWindow(ThisThreadsForm(), SW_MINIMIZE);
    ProcessMessages();
    ::ShowWindow(ThisThreadsForm(), SW_RESTORE);
    ProcessMessages();
    EXPECT_FALSE(::IsIconic(ThisThreadsForm()));
    EXPECT_EQ(::GetFocus(), target);
}

INSTANTIATE_TEST_SUITE_P(Controls, FocusAfterMinimizeAndRestore, ::testing::Values("Pane", "AtoZ", "Display"));

// A move to a monitor of another scale, as the system tells the form. Wine
// has no monitors of different scales to move between: the message is sent
// as the system would send it, with the new DPI and the rectangle it
// suggests. The pane keeps the focus throughout: these cases run alone.
namespace {

RECT scaled(RECT design, int dpi)
{
    return {::MulDiv(design.left, dpi, 96), ::MulDiv(design.top, dpi, 96), ::MulDiv(design.right, dpi, 96),
        ::MulDiv(design.bottom, dpi, 96)};
}

// A control's rectangle in its form's client area.
RECT clientRect(HWND child)
{
    RECT rect {};
    ::GetWindowRect(child, &rect);
    ::MapWindowPoints(nullptr, ::GetParent(child), reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

::testing::AssertionResult sameRect(const RECT& actual, const RECT& expected)
{
    if (::EqualRect(&actual, &expected))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << actual.left << "," << actual.top << ")-(" << actual.right << ","
                                         << actual.bottom << ") where (" << expected.left << "," << expected.top
                                         << ")-(" << expected.right << "," << expected.bottom << ") was expected";
}

LONG fontHeight(HWND window)
{
    LOGFONTA font {};
    const auto handle = reinterpret_cast<HFONT>(::SendMessageA(window, WM_GETFONT, 0, 0));
    return handle && ::GetObjectA(handle, sizeof font, &font) ? font.lfHeight : 0;
}

// Whether the pane lays its text out in the form's font: its lines are as
// tall as the font's, and its first character as wide, give or take the
// pixel by which the pane's own measure of a scalable face's glyph may
// round apart from GDI's.
::testing::AssertionResult paneShowsFormsFont(HWND pane, HWND form)
{
    char first[2] {};
    ::SendMessageA(pane, WM_GETTEXT, sizeof first, reinterpret_cast<LPARAM>(first));
    HDC dc = ::GetDC(pane);
    const HGDIOBJ previous = ::SelectObject(dc, reinterpret_cast<HFONT>(::SendMessageA(form, WM_GETFONT, 0, 0)));
    SIZE expected {};
    ::GetTextExtentPoint32A(dc, first, 1, &expected);
    TEXTMETRICA metrics {};
    ::GetTextMetricsA(dc, &metrics);
    ::SelectObject(dc, previous);
    ::ReleaseDC(pane, dc);
    POINTL from {}, to {}, below {};
    ::SendMessageA(pane, EM_POSFROMCHAR, reinterpret_cast<WPARAM>(&from), 0);
    ::SendMessageA(pane, EM_POSFROMCHAR, reinterpret_cast<WPARAM>(&to), 1);
    ::SendMessageA(pane, EM_POSFROMCHAR, reinterpret_cast<WPARAM>(&below), ::SendMessageA(pane, EM_LINEINDEX, 1, 0));
    const LONG wide = to.x - from.x, tall = below.y - from.y;
    if (wide - expected.cx <= 1 && expected.cx - wide <= 1 && tall == metrics.tmHeight)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "'" << first << "' is " << wide << " pixels wide in the pane, "
                                         << expected.cx << " in the form's font; its line " << tall << " tall, "
                                         << metrics.tmHeight << " in the form's font";
}

struct Designed {
    const char* name;
    RECT rect; // in the client area at 96 dpi
};

const Designed Controls[] = {
    {"Read", {56, 40, 131, 65}},
    {"Display", {56, 80, 131, 105}},
    {"AtoZ", {56, 120, 131, 145}},
    {"Pane", {192, 48, 377, 361}},
};

HWND controlWindow(const Designed& control)
{
    return std::string(control.name) == "Pane" ? paneWindow() : buttonWindow(control.name);
}

void changeDpi(int dpi, RECT suggested)
{
    ::SendMessageA(ThisThreadsForm(), WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(&suggested));
}

} // namespace

class DpiChange : public MainWindow, public ::testing::WithParamInterface<int> {
protected:
    // Every control where the design puts it at dpi, in the form's font made
    // for it.
    void expectLaidOutAt(int dpi)
    {
        EXPECT_EQ(fontHeight(ThisThreadsForm()), ::MulDiv(-11, dpi, 96));
        for (const Designed& control : Controls) {
            SCOPED_TRACE(control.name);
            EXPECT_TRUE(sameRect(clientRect(controlWindow(control)), scaled(control.rect, dpi)));
        }
        for (const char* button : {"Read", "Display", "AtoZ"})
            EXPECT_EQ(fontHeight(buttonWindow(button)), fontHeight(ThisThreadsForm())) << button;
        EXPECT_TRUE(paneShowsFormsFont(paneWindow(), ThisThreadsForm()));
    }
};

TEST_P(DpiChange, LaysTheDesignOutAgainAndKeepsTheTextTheSelectionAndTheFocus)
{
    const int dpi = GetParam();
    names("Wolf\nAnn\n");
    Click(form->btnRead);
    Click(form->btnDisplay);
    HWND before = paneWindow();
    ::SendMessageA(before, WM_CHAR, 'x', 1);
    CHARRANGE selection {1, 3};
    ::SendMessageA(before, EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&selection));
    ::SetFocus(before);
    ASSERT_EQ(::GetFocus(), before);
    const std::string text = paneBytes();
    ASSERT_NE(text.find('x'), std::string::npos);
    ASSERT_EQ(fontHeight(ThisThreadsForm()), -11);

    // Any rectangle the system suggests, within the test's screen.
    const RECT suggested {100, 50, 900 + dpi, 600 + dpi};
    changeDpi(dpi, suggested);
    RECT frame {};
    ::GetWindowRect(ThisThreadsForm(), &frame);
    EXPECT_TRUE(sameRect(frame, suggested));
    expectLaidOutAt(dpi);
    EXPECT_EQ(paneWindow(), before);
    EXPECT_EQ(paneBytes(), text);
    CHARRANGE after {};
    ::SendMessageA(before, EM_EXGETSEL, 0, reinterpret_cast<LPARAM>(&after));
    EXPECT_EQ(after.cpMin, 1);
    EXPECT_EQ(after.cpMax, 3);
    EXPECT_EQ(::GetFocus(), before);

    // AtoZ leaves the pane as it was laid out at the new DPI.
    Click(form->btnAtoZ);
    EXPECT_EQ(pane(), (Lines {"Ann", "Wolf"}));
    EXPECT_EQ(paneWindow(), before);
    expectLaidOutAt(dpi);

    // And back: the design as it was.
    changeDpi(96, {192, 149, 192 + 928, 149 + 480});
    ::GetWindowRect(ThisThreadsForm(), &frame);
    EXPECT_TRUE(sameRect(frame, RECT {192, 149, 192 + 928, 149 + 480}));
    expectLaidOutAt(96);
}

INSTANTIATE_TEST_SUITE_P(Scales, DpiChange, ::testing::Values(120, 144, 192),
    [](const auto& info) { return "At" + std::to_string(info.param) + "Dpi"; });
