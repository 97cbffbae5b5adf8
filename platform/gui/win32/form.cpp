#include "platform/gui/form.h"
#include "platform/gui/button.h"
#include "platform/gui/dispatch.h"
#include "message_loop.h"
#include "native.h"

namespace {

constexpr const char* FormClass = "TForm";

LRESULT CALLBACK formProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

ATOM formClass()
{
    static const ATOM atom = [] {
        const HINSTANCE instance = ::GetModuleHandleA(nullptr);
        WNDCLASSEXA windowClass {};
        windowClass.cbSize = sizeof windowClass;
        windowClass.style = CS_HREDRAW | CS_VREDRAW;
        windowClass.lpfnWndProc = formProcedure;
        windowClass.hInstance = instance;
        windowClass.hCursor = ::LoadCursorA(nullptr, IDC_ARROW);
        // The program's own icon when it has one; the system's otherwise
        // (a test program has none).
        windowClass.hIcon = ::LoadIconA(instance, "MAINICON");
        if (!windowClass.hIcon)
            windowClass.hIcon = ::LoadIconA(nullptr, IDI_APPLICATION);
        windowClass.hIconSm = static_cast<HICON>(::LoadImageA(instance, "MAINICON", IMAGE_ICON,
            ::GetSystemMetrics(SM_CXSMICON), ::GetSystemMetrics(SM_CYSMICON), LR_DEFAULTCOLOR));
        windowClass.lpszClassName = FormClass;
        const ATOM registered = ::RegisterClassExA(&windowClass);
        if (!registered)
            CannotStart("cannot register the window class, error " + std::to_string(::GetLastError()));
        return registered;
    }();
    return atom;
}

HWND makeFormWindow()
{
    HWND window = ::CreateWindowExA(0, MAKEINTATOM(formClass()), "", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN,
        CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr, ::GetModuleHandleA(nullptr),
        nullptr);
    if (!window)
        CannotStart("cannot make a window, error " + std::to_string(::GetLastError()));
    return window;
}

// The DPI of the monitor the window is on. GetDpiForWindow is looked up, as
// Windows before 10 have none: there the system's DPI holds for every
// monitor.
int windowDpi(HWND window)
{
    using GetDpiForWindowFunction = UINT(WINAPI*)(HWND);
    static const auto getDpiForWindow = reinterpret_cast<GetDpiForWindowFunction>(
        reinterpret_cast<void (*)()>(::GetProcAddress(::GetModuleHandleA("user32.dll"), "GetDpiForWindow")));
    if (getDpiForWindow)
        if (const UINT dpi = getDpiForWindow(window))
            return static_cast<int>(dpi);
    HDC screen = ::GetDC(nullptr);
    const int dpi = screen ? ::GetDeviceCaps(screen, LOGPIXELSY) : 0;
    ::ReleaseDC(nullptr, screen);
    return dpi > 0 ? dpi : 96;
}

// The dialog font, at the height asked for: the face the system uses where
// the wanted one is missing.
LOGFONTA dialogFont(int height)
{
    LOGFONTA font {};
    ::GetObjectA(::GetStockObject(DEFAULT_GUI_FONT), sizeof font, &font);
    font.lfHeight = height;
    font.lfWidth = 0;
    return font;
}

int CALLBACK faceFound(const LOGFONTA*, const TEXTMETRICA*, DWORD, LPARAM found)
{
    *reinterpret_cast<bool*>(found) = true;
    return 0;
}

bool faceInstalled(const std::string& face)
{
    if (face.empty() || face.size() >= LF_FACESIZE)
        return false;
    LOGFONTA wanted {};
    wanted.lfCharSet = DEFAULT_CHARSET;
    face.copy(wanted.lfFaceName, face.size());
    bool found = false;
    HDC screen = ::GetDC(nullptr);
    ::EnumFontFamiliesExA(screen, &wanted, faceFound, reinterpret_cast<LPARAM>(&found), 0);
    ::ReleaseDC(nullptr, screen);
    return found;
}

// The font at dpi: its height is given at 96.
HFONT makeFont(const TFont& font, int dpi)
{
    const int height = ::MulDiv(font.Height, dpi, 96);
    LOGFONTA wanted = dialogFont(height);
    if (faceInstalled(font.Name)) {
        wanted = LOGFONTA {};
        wanted.lfHeight = height;
        wanted.lfWeight = FW_NORMAL;
        wanted.lfCharSet = DEFAULT_CHARSET;
        font.Name.copy(wanted.lfFaceName, font.Name.size());
    }
    return ::CreateFontIndirectA(&wanted);
}

BOOL CALLBACK setFont(HWND child, LPARAM font)
{
    ::SendMessageA(child, WM_SETFONT, static_cast<WPARAM>(font), TRUE);
    return TRUE;
}

// The form's font becomes made, on every control; the one before goes once
// no control shows it.
void useFont(HWND form, TControl::Native& native, HFONT made)
{
    const HFONT previous = native.font;
    native.font = made;
    if (form)
        ::EnumChildWindows(form, setFont, reinterpret_cast<LPARAM>(made));
    if (previous)
        ::DeleteObject(previous);
}

BOOL CALLBACK placeChild(HWND child, LPARAM)
{
    if (const TControl* control = controlOf(child))
        Place(*control);
    return TRUE;
}

// Moved to a monitor of another DPI, or its scale changed: the frame takes
// the rectangle the system suggests, and the controls and font are laid out
// again from the design. The pane's window stays, and with it its text, its
// selection and the focus.
void changeDpi(HWND form, TControl::Native& native, int dpi, const RECT& suggested)
{
    if (dpi <= 0)
        return;
    native.dpi = dpi;
    if (const HFONT made = makeFont(native.fontMadeFrom, dpi))
        useFont(form, native, made);
    ::SetWindowPos(form, nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
        suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
    ::EnumChildWindows(form, placeChild, 0);
}

// The form's children go with it; their controls must not reach for them.
BOOL CALLBACK forgetChild(HWND child, LPARAM)
{
    if (TControl* control = controlOf(child)) {
        control->native().hwnd = nullptr;
        Detach(child);
    }
    return TRUE;
}

HWND firstTabStop(HWND form)
{
    return ::GetNextDlgTabItem(form, nullptr, FALSE);
}

bool canTakeFocus(HWND form, HWND control)
{
    return control && ::IsWindow(control) && ::IsChild(form, control) && ::IsWindowVisible(control)
        && ::IsWindowEnabled(control);
}

// The focus goes back to the control that had it, so that the keyboard
// picks up where the user left it after a box or another window: the one
// that just gave it to the form (Wine, restoring a window it minimized,
// focuses the window itself), else the one that had it when the form was
// last deactivated. Where it is still inside the form (Wine does not
// deactivate a window it minimizes), it stays.
void restoreFocus(HWND form, TControl::Native& native, HWND previous = nullptr)
{
    if (HWND focus = ::GetFocus(); focus && ::IsChild(form, focus))
        return;
    HWND target = canTakeFocus(form, previous) ? previous : native.lastFocus;
    if (!canTakeFocus(form, target))
        target = firstTabStop(form);
    if (target)
        ::SetFocus(target);
}

void click(HWND form, HWND control)
{
    // A disabled form takes no command: one that came in as a message while
    // an error box shows would otherwise start a second box on top of it.
    if (!::IsWindowEnabled(form))
        return;
    // Any program may send a command naming any window: only our own
    // controls, on this form, are taken at their word.
    if (!control || ::GetParent(control) != form)
        return;
    if (auto* button = dynamic_cast<TButton*>(controlOf(control)); button && button->OnClick)
        dispatch(button->OnClick);
}

bool paintBackground(HWND form, HDC dc, const TControl::Native& native)
{
    RECT client;
    ::GetClientRect(form, &client);
    ::FillRect(dc, &client, ::GetSysColorBrush(native.colorIndex));
    return true;
}

LRESULT handle(HWND window, UINT message, WPARAM wParam, LPARAM lParam, TControl& form)
{
    TControl::Native& native = form.native();
    switch (message) {
    case WM_COMMAND:
        if (HIWORD(wParam) == BN_CLICKED && lParam)
            click(window, reinterpret_cast<HWND>(lParam));
        return 0;
    case WM_ERASEBKGND:
        return paintBackground(window, reinterpret_cast<HDC>(wParam), native);
    case WM_ACTIVATE:
        if (LOWORD(wParam) == WA_INACTIVE) {
            HWND focus = ::GetFocus();
            if (focus && ::IsChild(window, focus))
                native.lastFocus = focus;
        } else if (!HIWORD(wParam)) {
            restoreFocus(window, native);
        }
        return 0;
    case WM_SETFOCUS:
        restoreFocus(window, native, reinterpret_cast<HWND>(wParam));
        return 0;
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

} // namespace

bool IsFormWindow(HWND window)
{
    return window && ::GetClassLongPtrA(window, GCW_ATOM) == formClass();
}

TForm::TForm(TApplication&)
    : TControl(std::make_unique<Native>(makeFormWindow()))
{
    native().colorIndex = COLOR_WINDOW;
    native().dpi = windowDpi(hwndOf(*this));
    native().font = makeFont(TFont {}, native().dpi);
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

std::string TForm::Caption() const
{
    return WindowText(hwndOf(*this));
}

void TForm::SetColor(TColor color)
{
    switch (color) {
    case TColor::clBtnFace:
        native().colorIndex = COLOR_BTNFACE;
        break;
    }
    if (HWND window = hwndOf(*this))
        ::InvalidateRect(window, nullptr, TRUE);
}

void TForm::SetFont(const TFont& font)
{
    // A form starts in the font windows are designed in: asked for it again,
    // there is nothing to look up or make.
    const TFont& current = native().fontMadeFrom;
    if (native().font && font.Name == current.Name && font.Height == current.Height)
        return;
    const HFONT made = makeFont(font, native().dpi);
    if (!made)
        return;
    native().fontMadeFrom = font;
    useFont(hwndOf(*this), native(), made);
}

void TForm::SetTabOrder(std::initializer_list<TControl*> controls)
{
    // Tab walks the tab stops in their z-order: put them there in turn.
    HWND previous = HWND_TOP;
    for (const TControl* control : controls) {
        HWND window = hwndOf(*control);
        if (!window)
            continue;
        ::SetWindowLongPtrA(window, GWL_STYLE, ::GetWindowLongPtrA(window, GWL_STYLE) | WS_TABSTOP);
        ::SetWindowPos(window, previous, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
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
