#include "message_loop.h"
#include "dialog_keys/dialog_keys.h"
#include "native.h"

namespace {

HWND loopWindow = nullptr;

// The first show follows the process's start-up information: maximized when
// started so, minimized and inactive when started minimized. A hidden start
// would leave a window the user cannot reach, so it shows normally.
int startupShowCommand()
{
    STARTUPINFOA startup {};
    startup.cb = sizeof startup;
    ::GetStartupInfoA(&startup);
    if (!(startup.dwFlags & STARTF_USESHOWWINDOW))
        return SW_SHOWNORMAL;
    switch (startup.wShowWindow) {
    case SW_SHOWMAXIMIZED:
        return SW_SHOWMAXIMIZED;
    case SW_MINIMIZE:
    case SW_SHOWMINIMIZED:
    case SW_SHOWMINNOACTIVE:
        return SW_SHOWMINNOACTIVE;
    default:
        return SW_SHOWNORMAL;
    }
}

void deliver(const MSG& message)
{
    if (HandleDialogKey(message))
        return;
    ::TranslateMessage(&message);
    ::DispatchMessageA(&message);
}

} // namespace

void RunMessageLoop(HWND mainWindow)
{
    loopWindow = mainWindow;
    // The system puts the start-up command in place of the first show's own;
    // when that was to hide, the second show is the one that counts.
    ::ShowWindow(mainWindow, startupShowCommand());
    if (!::IsWindowVisible(mainWindow))
        ::ShowWindow(mainWindow, SW_SHOWNORMAL);
    ::UpdateWindow(mainWindow);
    MSG message;
    while (::IsWindow(mainWindow) && ::GetMessageA(&message, nullptr, 0, 0) > 0)
        deliver(message);
    loopWindow = nullptr;
}

namespace {

// Handles the messages that are waiting; answers false, leaving it for the
// loop around, when one of them was WM_QUIT.
bool handleWaitingMessages()
{
    MSG message;
    while (::PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (message.message == WM_QUIT) {
            // Not ours to take: the loop that runs around us must see it.
            ::PostQuitMessage(static_cast<int>(message.wParam));
            return false;
        }
        deliver(message);
    }
    return true;
}

} // namespace

void ProcessPendingMessages()
{
    handleWaitingMessages();
}

void HandleMessagesUntil(HANDLE event)
{
    while (::MsgWaitForMultipleObjectsEx(1, &event, INFINITE, QS_ALLINPUT, MWMO_INPUTAVAILABLE) == WAIT_OBJECT_0 + 1)
        if (!handleWaitingMessages())
            break;
    ::WaitForSingleObject(event, INFINITE);
}

void WindowDestroyed(HWND window)
{
    if (window && window == loopWindow)
        ::PostQuitMessage(0);
}
