#include "platform/gui/form.h"
#include "busy_wait.h"
#include "display_scale/display_scale.h"
#include "display_scale/work_area.h"
#include "focus_keeping/focus_keeping.h"
#include "form_class.h"
#include "form_commands.h"
#include "font.h"
#include "platform/gui/dispatch.h"
#include "message_loop.h"
#include "control.h"
#include "native.h"

namespace {

// The form's children go with it; their controls must not reach for them.
BOOL CALLBACK forgetChild(HWND child, LPARAM)
{
    if (TControl* control = controlOf(child)) {
        control->native().hwnd = nullptr;
        Detach(child);
    }
    return TRUE;
}

// Moved to a monitor of another DPI, or its scale changed: the frame takes
// the rectangle the system suggests, and the form is laid out again from its
// design. The pane's window stays, and with it its text, its selection and
// the focus.
void changeDpi(HWND form, TControl::Native& native, int dpi, const RECT& suggested)
{
    if (dpi <= 0)
        return;
    ::SetWindowPos(form, nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
        suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
    ScaleForm(form, native, dpi);
}

LRESULT handle(HWND window, UINT message, WPARAM wParam, LPARAM lParam, TControl& form)
{
    TControl::Native& native = form.native();
    switch (message) {
    case WM_COMMAND:
        if (HIWORD(wParam) == BN_CLICKED && lParam)
            RouteClick(window, reinterpret_cast<HWND>(lParam));
        return 0;
    case WM_ACTIVATE:
        if (LOWORD(wParam) == WA_INACTIVE)
            KeepFocus(window);
        else if (!HIWORD(wParam))
            GiveFocusBack(window);
        return 0;
    case WM_SETFOCUS:
        GiveFocusBack(window, reinterpret_cast<HWND>(wParam));
        return 0;
    case WM_SETCURSOR:
        if (KeepBusyCursor())
            return TRUE;
        return ::DefWindowProcA(window, message, wParam, lParam);
    case WM_GETFONT:
        return reinterpret_cast<LRESULT>(native.font);
    case WM_DPICHANGED:
        if (lParam)
            changeDpi(window, native, LOWORD(wParam), *reinterpret_cast<const RECT*>(lParam));
        return 0;
    case WM_DESTROY:
        ::EnumChildWindows(window, forgetChild, 0);
        return 0;
    case WM_NCDESTROY:
        native.hwnd = nullptr;
        Detach(window);
        WindowDestroyed(window);
        return ::DefWindowProcA(window, message, wParam, lParam);
    default:
        return ::DefWindowProcA(window, message, wParam, lParam);
    }
}

LRESULT CALLBACK formProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    TControl* form = controlOf(window);
    if (!form) {
        if (message == WM_NCDESTROY)
            WindowDestroyed(window);
        return ::DefWindowProcA(window, message, wParam, lParam);
    }
    // Nothing may unwind into the system's code: under Wine an exception
    // that leaves a window procedure vanishes without a trace.
    LRESULT result = 0;
    dispatch([&] { result = handle(window, message, wParam, lParam, *form); });
    return result;
}

// The design's frame at 96 dpi, kept on its monitor's work area.
RECT designFrame(const TFormDesign& design)
{
    const RECT frame = DesignRect(design.Bounds);
    return OnWorkArea(frame, WorkAreaFor(frame));
}

} // namespace

TForm::TForm(TApplication&)
    : TControl(std::make_unique<Native>(MakeFormWindow(formProcedure)))
{
    HWND window = hwndOf(*this);
    ScaleForm(window, native(), MonitorDpi(window));
}

// Made where its design puts it, rather than made and then moved there: under
// Wine each move of a form looks its monitor up again, round trips to the
// server that the start paid (bench/win32/start_bench).
TForm::TForm(TApplication&, const TFormDesign& design)
    : TControl(std::make_unique<Native>(MakeFormWindow(formProcedure, design.Caption, designFrame(design))))
{
    KeepBounds(*this, design.Bounds);
    HWND window = hwndOf(*this);
    const int dpi = MonitorDpi(window);
    ScaleForm(window, native(), dpi);
    // Made at 96 dpi: at any other, scaled.
    if (dpi != 96)
        Place(*this);
    SetColor(design.Color);
}

TForm::~TForm()
{
    const HFONT font = native().font;
    // The window, and with it every control that shows the font, goes first.
    if (HWND window = hwndOf(*this)) {
        native().hwnd = nullptr;
        Detach(window);
        ::DestroyWindow(window);
    }
    ::DeleteObject(font);
}

void TForm::SetCaption(const std::string& caption)
{
    if (HWND window = hwndOf(*this))
        ::SetWindowTextA(window, caption.c_str());
}

void TForm::SetColor(TColor color)
{
    int index = COLOR_WINDOW;
    switch (color) {
    case TColor::clBtnFace:
        index = COLOR_BTNFACE;
        break;
    }
    // The class's brush paints the background: the program's forms share
    // one colour, as they share one class.
    // A hidden form is painted whole when it shows.
    if (HWND window = hwndOf(*this)) {
        ::SetClassLongPtrA(window, GCLP_HBRBACKGROUND, static_cast<LONG_PTR>(index + 1));
        if (::IsWindowVisible(window))
            ::InvalidateRect(window, nullptr, TRUE);
    }
}

void TForm::SetFont(const TFont& font)
{
    // A form starts in the font windows are designed in: asked for it again,
    // there is nothing to look up or make.
    const TFont& current = native().fontMadeFrom;
    if (native().font && font.Name == current.Name && font.Height == current.Height)
        return;
    const HFONT made = MakeFont(font, native().dpi);
    if (!made)
        return;
    native().fontMadeFrom = font;
    UseFont(hwndOf(*this), native(), made);
}

void TForm::SetTabOrder(std::initializer_list<TControl*> controls)
{
    // Tab walks the tab stops in their z-order: put them there in turn.
    // Controls are made one below the other, so that the order they were
    // made in usually is the order asked for already; a window left where it
    // is costs no round trips to the server under Wine, which the start pays
    // (bench/win32/start_bench).
    HWND previous = nullptr;
    for (const TControl* control : controls) {
        HWND window = hwndOf(*control);
        if (!window)
            continue;
        if (const LONG_PTR style = ::GetWindowLongPtrA(window, GWL_STYLE); !(style & WS_TABSTOP))
            ::SetWindowLongPtrA(window, GWL_STYLE, style | WS_TABSTOP);
        if (::GetWindow(window, GW_HWNDPREV) != previous)
            ::SetWindowPos(window, previous ? previous : HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        previous = window;
    }
}

void TForm::Show()
{
    if (HWND window = hwndOf(*this)) {
        ::ShowWindow(window, SW_SHOW);
        ::UpdateWindow(window);
    }
}

void TForm::DoCreate()
{
    if (OnCreate)
        dispatch(OnCreate);
}
