// The pane as Windows shows names: bytes of the ANSI code page, never decoded.

#include "main_window_fixture.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <string>

using namespace std::string_literals;

TEST_F(MainWindow, BytesOfTheCodePageShowAsTheyAre)
{
    // All of them: the high half, and the control bytes that end no line.
    std::string every;
    for (int byte = 1; byte < 256; ++byte)
        if (byte != '\n' && byte != '\r' && byte != 0x1A)
            every += static_cast<char>(byte);
    names("Zo\xeb\n" + every + "\n");
    form->btnRead.Click();
    form->btnDisplay.Click();
    EXPECT_TRUE(session.boxes.empty());
    EXPECT_EQ(pane(), (Lines{"Zo\xeb", every}));
}

TEST_F(MainWindow, NulShowsAsTheCodePagesReplacementAndTheRestOfTheNameStays)
{
    CPINFO codePage {};
    ASSERT_TRUE(::GetCPInfo(CP_ACP, &codePage));
    const char replacement = static_cast<char>(codePage.DefaultChar[0]);
    names("C\0D\n\0\nE\0\0\n"s);
    form->btnRead.Click();
    form->btnDisplay.Click();
    EXPECT_EQ(pane(), (Lines{"C"s + replacement + "D", std::string(1, replacement), "E"s + replacement + replacement}));
    EXPECT_EQ(form->arrNames[1], "C\0D"s);
}

namespace {

BOOL CALLBACK findForm(HWND window, LPARAM found)
{
    char className[16] {};
    ::GetClassNameA(window, className, sizeof className);
    if (std::string(className) != "TForm")
        return TRUE;
    *reinterpret_cast<HWND*>(found) = window;
    return FALSE;
}

// The pane of the form this test made, as the system has it. Searched among
// this thread's windows: tests side by side show forms of the same name.
HWND paneWindow()
{
    HWND form = nullptr;
    ::EnumThreadWindows(::GetCurrentThreadId(), findForm, reinterpret_cast<LPARAM>(&form));
    return form ? ::FindWindowExA(form, nullptr, "RICHEDIT", nullptr) : nullptr;
}

} // namespace

TEST_F(MainWindow, ControlBytesNeverBreakANameOverTwoLines)
{
    names("A\vB\nA\fB\n");
    form->btnRead.Click();
    form->btnDisplay.Click();
    HWND pane = paneWindow();
    ASSERT_NE(pane, nullptr);
    // Two names, and the empty line the caret waits on below them.
    EXPECT_EQ(::SendMessageA(pane, EM_GETLINECOUNT, 0, 0), 3);
}
