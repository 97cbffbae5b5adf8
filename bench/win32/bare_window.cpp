// The yardstick for namelist.exe's start: the same window and controls made
// straight on the Win32 API, with nothing of the program behind them.

#include <windows.h>

#include <commctrl.h>
#include <richedit.h>

namespace {

// WM_CLOSE falls through to the default handling, which destroys the window; that brings
// WM_DESTROY here, and the posted quit message then ends the loop in WinMain.
LRESULT CALLBACK procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_DESTROY) {
        ::PostQuitMessage(0);
        return 0;
    }
    return ::DefWindowProcA(window, message, wParam, lParam);
}

HWND child(HWND parent, const char* className, const char* text, DWORD style, int left, int top, int width,
    int height, HFONT font)
{
    // A new control starts out with the system font, so the wanted one is sent after creation.
    // FALSE asks for no redraw, as the form is not on the screen yet.
    HWND made = ::CreateWindowExA(0, className, text, WS_CHILD | WS_VISIBLE | WS_TABSTOP | style, left, top, width,
        height, parent, nullptr, ::GetModuleHandleA(nullptr), nullptr);
    ::SendMessageA(made, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    return made;
}

} // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int show)
{
    // Window classes must exist before windows are made from them: loading RICHED32.DLL is what
    // registers RICHEDIT for the pane below.
    INITCOMMONCONTROLSEX controls {sizeof controls, ICC_STANDARD_CLASSES};
    ::InitCommonControlsEx(&controls);
    ::LoadLibraryA("RICHED32.DLL");
    WNDCLASSEXA windowClass {};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = procedure;
    windowClass.hInstance = instance;
    windowClass.hCursor = ::LoadCursorA(nullptr, IDC_ARROW);
    // A system colour passed as a brush needs 1 added, so that index 0 is not taken for no brush.
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    windowClass.lpszClassName = "BareForm";
    ::RegisterClassExA(&windowClass);

    HWND form = ::CreateWindowExA(0, "BareForm", "Form1", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, 192, 149, 928,
        480, nullptr, nullptr, instance, nullptr);
    // The negative height asks for characters 11 units high, not cells. The controls only borrow
    // this handle, so it is deleted after the loop.
    HFONT font = ::CreateFontA(-11, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
        CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, "MS Sans Serif");
    child(form, "BUTTON", "Read", BS_PUSHBUTTON, 56, 40, 75, 25, font);
    child(form, "BUTTON", "Display", BS_PUSHBUTTON, 56, 80, 75, 25, font);
    child(form, "BUTTON", "AtoZ", BS_PUSHBUTTON, 56, 120, 75, 25, font);
    // A null device and zero width make the pane wrap lines at its own edge.
    HWND pane = child(form, "RICHEDIT", "", ES_MULTILINE | ES_WANTRETURN | ES_AUTOVSCROLL, 192, 48, 185, 313, font);
    ::SendMessageA(pane, EM_SETTARGETDEVICE, 0, 0);
    ::SendMessageA(pane, EM_EXLIMITTEXT, 0, 16 * 1024);

    ::ShowWindow(form, show);
    ::UpdateWindow(form);
    MSG message;
    // GetMessageA answers 0 for WM_QUIT and -1 on failure; both end the loop.
    while (::GetMessageA(&message, nullptr, 0, 0) > 0) {
        ::TranslateMessage(&message);
        ::DispatchMessageA(&message);
    }
    ::DeleteObject(font);
    return 0;
}
