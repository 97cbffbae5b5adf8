/*
 * Shows the wait cursor and keeps this thread's messages handled until an event is set. The
 * busyCursor variable ties the parts together: while it is non-null, KeepBusyCursor puts that
 * cursor back whenever it is called, and RestoreCursor ends this by clearing it.
 */
#include "busy_wait.h"
#include "message_loop.h"
#include "platform/gui/application.h"
#include "modal_windows.h"

namespace {

HCURSOR busyCursor = nullptr;

// The window under the pointer, if it is this thread's, sets its own cursor
// again: the system asks only when the pointer moves.
void askForCursor()
{
    POINT at;
    if (!::GetCursorPos(&at))
        return;
    HWND under = ::WindowFromPoint(at);
    if (!under || ::GetWindowThreadProcessId(under, nullptr) != ::GetCurrentThreadId())
        return;
    // WM_SETCURSOR carries the hit-test code in its low word, so the window is asked for that
    // first.
    const LRESULT hit = ::SendMessageA(under, WM_NCHITTEST, 0, MAKELPARAM(at.x, at.y));
    ::SendMessageA(under, WM_SETCURSOR, reinterpret_cast<WPARAM>(under), MAKELPARAM(hit, WM_MOUSEMOVE));
}

} // namespace

// Manual-reset and unset at first: once Wake has set it, it stays set, so a Wake that comes before
// the wait begins is not lost.
Win32BusyWait::Win32BusyWait()
    : ended_(::CreateEventA(nullptr, TRUE, FALSE, nullptr))
{
}

Win32BusyWait::~Win32BusyWait()
{
    if (ended_)
        ::CloseHandle(ended_);
}

void Win32BusyWait::ShowBusyCursor()
{
    busyCursor = ::LoadCursorA(nullptr, IDC_WAIT);
    ::SetCursor(busyCursor);
}

void Win32BusyWait::RestoreCursor() noexcept
{
    if (!busyCursor)
        return;
    // Cleared before the window is asked: a form answering through KeepBusyCursor would otherwise
    // set the busy cursor again.
    busyCursor = nullptr;
    askForCursor();
}

void Win32BusyWait::HandleEventsUntil(const std::function<bool()>& done)
{
    while (!done())
        HandleMessagesUntil(ended_);
}

void Win32BusyWait::Wake() noexcept
{
    ::SetEvent(ended_);
}

bool KeepBusyCursor()
{
    if (!busyCursor)
        return false;
    ::SetCursor(busyCursor);
    return true;
}

void TApplication::WhileBusy(const std::function<void()>& work)
{
    Win32ModalWindows windows(Win32ModalWindows::Owner::DisabledHere);
    Win32BusyWait wait;
    // Without the event the work runs directly in this call, with no busy cursor set here.
    if (wait.CanWait())
        ::WhileBusy(windows, wait, work);
    else
        work();
}
