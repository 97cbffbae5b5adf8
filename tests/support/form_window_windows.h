#pragma once

#include <windows.h>

#include <string>

// The form a test made, as the system has it. Searched among this thread's
// windows: tests side by side show forms of the same name.
inline HWND ThisThreadsForm()
{
    HWND form = nullptr;
    ::EnumThreadWindows(
        ::GetCurrentThreadId(),
        [](HWND window, LPARAM found) -> BOOL {
            char className[16] {};
            ::GetClassNameA(window, className, sizeof className);
            if (std::string(className) != "TForm")
                return TRUE;
            *reinterpret_cast<HWND*>(found) = window;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&form));
    return form;
}
