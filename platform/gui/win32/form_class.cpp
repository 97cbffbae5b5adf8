#include "form_class.h"
#include "native.h"
#include "platform/gui/cannot_start.h"

#include <string>

namespace {

constexpr const char* FormClassName = "TForm";

ATOM registered = 0;

// The class paints the background in the window colour until a form asks
// for another (TForm::SetColor): the system's own brush for a colour index
// is its index plus one.
ATOM registerClass(WNDPROC procedure)
{
    const HINSTANCE instance = ::GetModuleHandleA(nullptr);
    WNDCLASSEXA windowClass {};
    windowClass.cbSize = sizeof windowClass;
    windowClass.style = CS_HREDRAW | CS_VREDRAW;
    windowClass.lpfnWndProc = procedure;
    windowClass.hInstance = instance;
    windowClass.hCursor = ::LoadCursorA(nullptr, IDC_ARROW);
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_WINDOW + 1));
    // The program's own icon when it has one; the system's otherwise (a
    // test program has none).
    windowClass.hIcon = ::LoadIconA(instance, "MAINICON");
    if (!windowClass.hIcon)
        windowClass.hIcon = ::LoadIconA(nullptr, IDI_APPLICATION);
    windowClass.hIconSm = static_cast<HICON>(::LoadImageA(instance, "MAINICON", IMAGE_ICON,
        ::GetSystemMetrics(SM_CXSMICON), ::GetSystemMetrics(SM_CYSMICON), LR_DEFAULTCOLOR));
    windowClass.lpszClassName = FormClassName;
    const ATOM atom = ::RegisterClassExA(&windowClass);
    if (!atom)
        CannotStart("cannot register the window class, error " + std::to_string(::GetLastError()));
    return atom;
}

HWND makeWindow(WNDPROC procedure, const std::string& caption, int left, int top, int width, int height)
{
    if (!registered)
        registered = registerClass(procedure);
    HWND window = ::CreateWindowExA(0, MAKEINTATOM(registered), caption.c_str(), WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN,
        left, top, width, height, nullptr, nullptr, ::GetModuleHandleA(nullptr), nullptr);
    if (!window)
        CannotStart("cannot make a window, error " + std::to_string(::GetLastError()));
    return window;
}

} // namespace

HWND MakeFormWindow(WNDPROC procedure, const std::string& caption, const RECT& frame)
{
    return makeWindow(procedure, caption, frame.left, frame.top, frame.right - frame.left, frame.bottom - frame.top);
}

HWND MakeFormWindow(WNDPROC procedure)
{
    return makeWindow(procedure, "", CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT);
}

bool IsFormWindow(HWND window)
{
    return window && registered && ::GetClassLongPtrA(window, GCW_ATOM) == registered;
}
