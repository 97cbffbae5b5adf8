#include "platform/gui/control.h"
#include "display_scale/work_area.h"
#include "form_class.h"
#include "platform/gui/cannot_start.h"
#include "control.h"
#include "native.h"
#include "wide_text.h"

#include <algorithm>
#include <mutex>
#include <unordered_map>

namespace {

// Which control each of our windows belongs to, kept in the process rather
// than as a window property: under Wine every look-up of a property is a
// round trip to the server, and every message to a form or the pane looks
// its control up (bench/win32/start_bench measures the start it slowed).
// Never destroyed, so that a message that comes late still finds it.
struct Controls {
    std::mutex lock;
    std::unordered_map<HWND, TControl*> byWindow;
};

Controls& controls()
{
    static Controls* const all = new Controls;
    return *all;
}

RECT scaledRect(const RECT& at, int dpi)
{
    RECT scaled {::MulDiv(at.left, dpi, 96), ::MulDiv(at.top, dpi, 96), 0, 0};
    scaled.right = scaled.left + ::MulDiv(at.right - at.left, dpi, 96);
    scaled.bottom = scaled.top + ::MulDiv(at.bottom - at.top, dpi, 96);
    return scaled;
}

// Keeps a form's frame on its monitor's work area; answers how it is to be
// placed. A hidden form, as every form is while it is being made, is placed
// without WM_WINDOWPOSCHANGING, whose default handling looks the monitor and
// its metrics up only to hold the frame between the least size a user may
// drag it to and the screen: under Wine those look-ups were round trips to
// the server at every start (bench/win32/start_bench). The work area holds
// it here, and so does the least size.
UINT fitFrame(HWND form, RECT& frame)
{
    frame = OnWorkArea(frame, WorkAreaFor(frame));
    if (::IsWindowVisible(form))
        return 0;
    frame.right = std::max(frame.right, frame.left + ::GetSystemMetrics(SM_CXMINTRACK));
    frame.bottom = std::max(frame.bottom, frame.top + ::GetSystemMetrics(SM_CYMINTRACK));
    return SWP_NOSENDCHANGING;
}

} // namespace

TControl::Native::~Native()
{
    if (!hwnd)
        return;
    // Unlinked first: the window procedure must not reach a control that
    // is going away while the window is destroyed.
    Detach(hwnd);
    ::DestroyWindow(hwnd);
}

TControl::TControl(std::unique_ptr<Native> native)
    : native_(std::move(native))
{
    Attach(native_->hwnd, *this);
}

TControl::~TControl() = default;

void TControl::SetBounds(int left, int top, int width, int height)
{
    KeepBounds(*this, TBounds {left, top, width, height});
    Place(*this);
}

RECT DesignRect(const TBounds& bounds)
{
    return RECT {bounds.Left, bounds.Top, bounds.Left + bounds.Width, bounds.Top + bounds.Height};
}

void KeepBounds(TControl& control, const TBounds& bounds)
{
    control.native().design = DesignRect(bounds);
    control.native().placed = true;
}

int DpiOf(HWND window)
{
    const TControl* form = window ? controlOf(::GetAncestor(window, GA_ROOT)) : nullptr;
    return form ? form->native().dpi : 96;
}

void Place(const TControl& control)
{
    // The program lays itself out at the monitor's DPI (its manifest says
    // so): the system stretches nothing. A form's bounds are its frame's,
    // kept on its monitor's work area; a control's its own within the
    // form's client area.
    const TControl::Native& native = control.native();
    HWND window = native.hwnd;
    if (!window || !native.placed)
        return;
    RECT scaled = scaledRect(native.design, DpiOf(window));
    UINT flags = SWP_NOZORDER | SWP_NOACTIVATE;
    if (IsFormWindow(window))
        flags |= fitFrame(window, scaled);
    ::SetWindowPos(window, nullptr, scaled.left, scaled.top, scaled.right - scaled.left, scaled.bottom - scaled.top,
        flags);
}

void Attach(HWND window, TControl& control)
{
    Controls& all = controls();
    const std::lock_guard held(all.lock);
    all.byWindow[window] = &control;
}

void Detach(HWND window)
{
    Controls& all = controls();
    const std::lock_guard held(all.lock);
    all.byWindow.erase(window);
}

TControl* controlOf(HWND window)
{
    if (!window)
        return nullptr;
    Controls& all = controls();
    const std::lock_guard held(all.lock);
    const auto found = all.byWindow.find(window);
    return found == all.byWindow.end() ? nullptr : found->second;
}

HWND CreateChildWindow(const char* className, DWORD style, DWORD extendedStyle, const TControl& parent)
{
    return CreateChildWindow(className, style, extendedStyle, parent, TBounds {}, "");
}

HWND CreateChildWindow(const char* className, DWORD style, DWORD extendedStyle, const TControl& parent,
    const TBounds& bounds, const std::string& text)
{
    const RECT at = scaledRect(DesignRect(bounds), parent.native().dpi);
    HWND window = ::CreateWindowExA(extendedStyle, className, text.c_str(), WS_CHILD | WS_VISIBLE | style, at.left,
        at.top, at.right - at.left, at.bottom - at.top, hwndOf(parent), nullptr, ::GetModuleHandleA(nullptr), nullptr);
    if (!window)
        CannotStart(std::string("cannot make a control of class ") + className + ", error "
                    + std::to_string(::GetLastError()));
    if (HFONT font = parent.native().font)
        ::SendMessageA(window, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    return window;
}

std::string WindowText(HWND window)
{
    if (!window)
        return {};
    // The rich edit gives its length in characters, not bytes: room for
    // the most bytes the code page gives a character.
    const auto perCharacter = static_cast<std::size_t>(AnsiMaxBytesPerCharacter());
    std::string text(perCharacter * static_cast<std::size_t>(::GetWindowTextLengthA(window)) + 1, '\0');
    text.resize(static_cast<std::size_t>(::GetWindowTextA(window, text.data(), static_cast<int>(text.size()))));
    return text;
}
