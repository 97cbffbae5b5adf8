// The walk's steps on the Win32 window, in a Wine session whose window in
// front and clipboard are the walk's alone (the input session): keys and
// the mouse through SendInput, so that they go where the system sends input;
// a screen reader's press as a click sent as a message; another program's
// window, on a thread of its own with its own input, that takes the front
// when clicked and brings a window to the front as a task bar does.
//
// A thread's timer fires only once its queue holds no posted message and no
// input: the tick after a step is made comes once the window has handled
// what the step put in its queue, in the program's loop and a box's alike.

#include "walk/window_input.h"

#include "platform/gui/button.h"
#include "platform/gui/form.h"
#include "platform/gui/rich_edit.h"
#include "platform/gui/win32/control.h"
#include "platform/gui/win32/message_loop.h"
#include "platform/gui/win32/native.h"

#include <windows.h>

#include <cstdlib>

#include <commctrl.h>
#include <richedit.h>

#include <condition_variable>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr UINT BringToFront = WM_APP + 1;

// Another program: a window on a thread of its own, below the form and
// clear of it and of its box.
class OtherProgram {
public:
    static OtherProgram& Get()
    {
        static OtherProgram* other = new OtherProgram; // lives as long as the process
        return *other;
    }

    HWND Window() const { return window_; }

    // As a task bar does: the window, or the box it shows, to the front.
    void BringForward(HWND window) { ::PostThreadMessageA(thread_, BringToFront, reinterpret_cast<WPARAM>(window), 0); }

private:
    OtherProgram()
    {
        std::thread([this] { run(); }).detach();
        std::unique_lock lock(mutex_);
        made_.wait(lock, [this] { return window_ != nullptr; });
    }

    void run()
    {
        WNDCLASSA windowClass {};
        windowClass.lpfnWndProc = ::DefWindowProcA;
        windowClass.hInstance = ::GetModuleHandleA(nullptr);
        windowClass.lpszClassName = "AnotherProgram";
        windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
        ::RegisterClassA(&windowClass);
        HWND window = ::CreateWindowExA(0, "AnotherProgram", "Another program", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 900,
            700, 300, 150, nullptr, nullptr, ::GetModuleHandleA(nullptr), nullptr);
        {
            const std::lock_guard lock(mutex_);
            thread_ = ::GetCurrentThreadId();
            window_ = window;
        }
        made_.notify_all();
        MSG message;
        while (::GetMessageA(&message, nullptr, 0, 0) > 0) {
            if (message.message == BringToFront && !message.hwnd) {
                ::SetForegroundWindow(reinterpret_cast<HWND>(message.wParam));
                continue;
            }
            ::TranslateMessage(&message);
            ::DispatchMessageA(&message);
        }
    }

    std::mutex mutex_;
    std::condition_variable made_;
    DWORD thread_ = 0;
    HWND window_ = nullptr;
};

void send(std::vector<INPUT>& inputs)
{
    ::SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
}

INPUT keyInput(WORD key, bool down)
{
    INPUT input {};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = key;
    input.ki.dwFlags = down ? 0 : KEYEVENTF_KEYUP;
    if (key == VK_DELETE)
        input.ki.dwFlags |= KEYEVENTF_EXTENDEDKEY;
    return input;
}

void key(WORD key, std::initializer_list<WORD> held = {})
{
    std::vector<INPUT> inputs;
    for (const WORD modifier : held)
        inputs.push_back(keyInput(modifier, true));
    inputs.push_back(keyInput(key, true));
    inputs.push_back(keyInput(key, false));
    for (auto it = std::rbegin(held); it != std::rend(held); ++it)
        inputs.push_back(keyInput(*it, false));
    send(inputs);
}

void typeCharacter(char c)
{
    if (c == '\n') {
        key(VK_RETURN);
        return;
    }
    const SHORT scan = ::VkKeyScanA(c);
    const auto code = static_cast<WORD>(scan & 0xff);
    if (scan & 0x100)
        key(code, {VK_SHIFT});
    else
        key(code);
}

void click(POINT at)
{
    ::SetCursorPos(at.x, at.y);
    std::vector<INPUT> inputs(2);
    inputs[0].type = inputs[1].type = INPUT_MOUSE;
    inputs[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
    inputs[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
    send(inputs);
}

POINT centreOf(HWND window)
{
    RECT bounds {};
    ::GetWindowRect(window, &bounds);
    return {(bounds.left + bounds.right) / 2, (bounds.top + bounds.bottom) / 2};
}

void putOnClipboard(HWND owner, const std::string& text)
{
    std::wstring wide;
    for (const char c : text) {
        if (c == '\n')
            wide += L'\r';
        wide += static_cast<wchar_t>(static_cast<unsigned char>(c));
    }
    if (!::OpenClipboard(owner))
        return;
    ::EmptyClipboard();
    const std::size_t bytes = (wide.size() + 1) * sizeof(wchar_t);
    if (HGLOBAL data = ::GlobalAlloc(GMEM_MOVEABLE, bytes)) {
        std::memcpy(::GlobalLock(data), wide.c_str(), bytes);
        ::GlobalUnlock(data);
        ::SetClipboardData(CF_UNICODETEXT, data);
    }
    ::CloseClipboard();
}

BOOL CALLBACK findBox(HWND window, LPARAM found)
{
    char className[16] {};
    ::GetClassNameA(window, className, sizeof className);
    if (std::string(className) != "#32770" || !::IsWindowVisible(window))
        return TRUE;
    *reinterpret_cast<HWND*>(found) = window;
    return FALSE;
}

HWND shownBox()
{
    HWND box = nullptr;
    ::EnumThreadWindows(::GetCurrentThreadId(), findBox, reinterpret_cast<LPARAM>(&box));
    return box;
}

// The control's positions count each line break as CR LF, two; the walk's,
// as one.
std::size_t walkPosition(const std::string& text, LONG position)
{
    std::size_t walk = 0;
    for (LONG at = 0; at < position && static_cast<std::size_t>(at) < text.size(); ++at)
        if (!(text[static_cast<std::size_t>(at)] == '\n' && at > 0 && text[static_cast<std::size_t>(at) - 1] == '\r'))
            ++walk;
    return walk;
}

LONG controlPosition(const std::string& text, std::size_t position)
{
    LONG control = 0;
    std::size_t walk = 0;
    for (std::size_t at = 0; at < text.size() && walk < position; ++at) {
        ++control;
        if (text[at] == '\r' && at + 1 < text.size() && text[at + 1] == '\n') {
            ++control;
            ++at;
        }
        ++walk;
    }
    return control;
}

class Win32WindowInput;
Win32WindowInput* running = nullptr;

// Counts the clicks a control has had, as they end; put in front of the
// program's own handling, which it leaves as it is.
constexpr UINT_PTR ClickCounterId = 0x57414c4b;

LRESULT CALLBACK countClicks(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR clicks)
{
    if (message == WM_LBUTTONUP)
        ++*reinterpret_cast<int*>(clicks);
    return ::DefSubclassProc(window, message, wParam, lParam);
}

class Win32WindowInput : public WindowInput {
public:
    explicit Win32WindowInput(const Parts& parts)
        : form_(hwndOf(parts.form))
        , pane_(hwndOf(parts.pane))
        , other_(OtherProgram::Get())
    {
        buttons_[0] = hwndOf(parts.read);
        buttons_[1] = hwndOf(parts.display);
        buttons_[2] = hwndOf(parts.atoZ);
        for (HWND control : {buttons_[0], buttons_[1], buttons_[2], pane_})
            ::SetWindowSubclass(control, countClicks, ClickCounterId, reinterpret_cast<DWORD_PTR>(&clicks_));
    }

    ~Win32WindowInput() override
    {
        for (HWND control : {buttons_[0], buttons_[1], buttons_[2], pane_})
            if (::IsWindow(control))
                ::RemoveWindowSubclass(control, countClicks, ClickCounterId);
    }

    void RunUntil(const std::function<bool()>& tick) override
    {
        tick_ = &tick;
        finishing_ = false;
        quit_ = false;
        running = this;
        const UINT_PTR timer = ::SetTimer(nullptr, 0, 2, onTimer);
        while (!quit_) {
            ::MsgWaitForMultipleObjects(0, nullptr, FALSE, INFINITE, QS_ALLINPUT);
            ProcessPendingMessages();
        }
        ::KillTimer(nullptr, timer);
        running = nullptr;
    }

    // A click into the pane, never the second of a double click: the rich
    // edit counts its own clicks, whatever came between, and a click soon
    // after one near it moves aside by more than a double click allows.
    // (Under Wine, a word selected by a double click is reported as the
    // selection, but what is typed goes to the start of the text.)
    POINT notADoubleClick(POINT at)
    {
        const int width = ::GetSystemMetrics(SM_CXDOUBLECLK);
        const int height = ::GetSystemMetrics(SM_CYDOUBLECLK);
        if (::GetTickCount64() - lastPaneClickAt_ <= ::GetDoubleClickTime()
            && std::abs(at.x - lastPaneClick_.x) <= width && std::abs(at.y - lastPaneClick_.y) <= height)
            at.x = lastPaneClick_.x + 2 * width + 2;
        lastPaneClick_ = at;
        lastPaneClickAt_ = ::GetTickCount64();
        return at;
    }

    void Make(const Step& step) override
    {
        madeAt_ = ticks_;
        waitBoxGone_ = false;
        waitClick_ = false;
        switch (step.kind) {
        case StepKind::Press:
            press(step);
            break;
        case StepKind::Type:
            for (const char c : step.text)
                typeCharacter(c);
            break;
        case StepKind::Paste:
            putOnClipboard(other_.Window(), step.text);
            key('V', {VK_CONTROL});
            break;
        case StepKind::Select: {
            const std::string text = WindowText(pane_);
            CHARRANGE range {controlPosition(text, step.from), controlPosition(text, step.to)};
            ::SendMessageA(pane_, EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&range));
            break;
        }
        case StepKind::ClickPane: {
            // On the first line: below the last line, Wine's rich edit answers
            // EM_EXGETSEL with the end of the text while it types, and takes
            // Backspace, elsewhere (seeds 200 and 20270102 of 10,000 steps).
            RECT bounds {};
            ::GetWindowRect(pane_, &bounds);
            expectClick();
            click(notADoubleClick({bounds.left + 12, bounds.top + 8}));
            caretFromClick_ = true;
            break;
        }
        case StepKind::Erase:
            key(step.key == EraseKey::Backspace ? VK_BACK : VK_DELETE);
            break;
        case StepKind::Undo:
            key('Z', {VK_CONTROL});
            break;
        case StepKind::Redo:
            key('Y', {VK_CONTROL});
            break;
        case StepKind::Ok:
            waitBoxGone_ = true;
            if (step.way == PressWay::Click)
                key(VK_RETURN);
            else if (HWND box = shownBox())
                ::PostMessageA(box, WM_COMMAND, IDOK, 0);
            break;
        case StepKind::TakeKeyboard:
            click(centreOf(other_.Window()));
            break;
        case StepKind::GiveBack:
            other_.BringForward(::GetLastActivePopup(form_));
            break;
        default:
            break;
        }
    }

    bool Settled() override
    {
        if (ticks_ <= madeAt_ + 1)
            return false;
        if (waitClick_ && clicks_ == clicksBefore_)
            return false;
        if (caretFromClick_) {
            // Wine's rich edit, clicked to the right of a line's last
            // character after a click before the typing, reports its caret
            // after that character and types there, but Backspace deletes
            // nothing (seed 20270105 of 10,000 steps, kept as a row): its
            // caret set where it says it is, as a no-op on Windows, it
            // deletes. Where a click puts the caret is the control's, and
            // the model takes it from the window.
            caretFromClick_ = false;
            CHARRANGE selection {};
            ::SendMessageA(pane_, EM_EXGETSEL, 0, reinterpret_cast<LPARAM>(&selection));
            ::SendMessageA(pane_, EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&selection));
        }
        const bool boxShows = shownBox() != nullptr;
        if (waitBoxGone_ && boxShows)
            return false;
        return boxShows || ::IsWindowEnabled(form_);
    }

    WindowView View() override
    {
        WindowView view;
        const std::string text = WindowText(pane_);
        for (std::size_t i = 0; i < text.size(); ++i) {
            if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                continue;
            view.pane += text[i] == '\r' ? '\n' : text[i];
        }
        CHARRANGE selection {};
        ::SendMessageA(pane_, EM_EXGETSEL, 0, reinterpret_cast<LPARAM>(&selection));
        view.selectionStart = walkPosition(text, selection.cpMin);
        view.selectionEnd = walkPosition(text, selection.cpMax);
        HWND box = shownBox();
        if (box) {
            view.boxShows = true;
            view.boxText = WindowText(::GetDlgItem(box, 0xFFFF));
            view.boxOwnedByForm = ::GetWindow(box, GW_OWNER) == form_;
        }
        HWND front = ::GetForegroundWindow();
        view.keyboard = front == form_ ? Keyboard::Form
            : box && front == box      ? Keyboard::Box
            : front == other_.Window() ? Keyboard::Other
                                       : Keyboard::Nobody;
        if (view.keyboard == Keyboard::Form)
            view.focus = focusedControl();
        return view;
    }

    bool FormInFront() override
    {
        if (!askedFront_) {
            other_.BringForward(form_);
            askedFront_ = true;
        }
        return ::GetForegroundWindow() == form_ && ::GetFocus() != nullptr;
    }

    void CloseBoxes() override
    {
        if (HWND box = shownBox())
            ::PostMessageA(box, WM_COMMAND, IDOK, 0);
    }

private:
    static void CALLBACK onTimer(HWND, UINT, UINT_PTR, DWORD)
    {
        if (running)
            running->tick();
    }

    void tick()
    {
        ++ticks_;
        if (!finishing_)
            finishing_ = (*tick_)();
        if (!finishing_)
            return;
        if (shownBox())
            CloseBoxes();
        else if (::IsWindowEnabled(form_))
            quit_ = true;
    }

    void press(const Step& step)
    {
        HWND button = buttons_[static_cast<int>(step.command)];
        if (step.way == PressWay::ScreenReader)
            ::PostMessageA(form_, WM_COMMAND, MAKEWPARAM(::GetDlgCtrlID(button), BN_CLICKED),
                reinterpret_cast<LPARAM>(button));
        else if (::IsWindowEnabled(button)) {
            expectClick();
            click(centreOf(button));
        }
    }

    // The mouse's input comes in through the system in its own time.
    void expectClick()
    {
        waitClick_ = true;
        clicksBefore_ = clicks_;
    }

    std::optional<Control> focusedControl() const
    {
        HWND focus = ::GetFocus();
        for (int i = 0; i < 3; ++i)
            if (focus == buttons_[i])
                return static_cast<Control>(i);
        if (focus == pane_)
            return Control::Pane;
        return std::nullopt;
    }

    HWND form_;
    HWND pane_;
    HWND buttons_[3] {};
    OtherProgram& other_;
    const std::function<bool()>* tick_ = nullptr;
    std::uint64_t ticks_ = 0;
    std::uint64_t madeAt_ = 0;
    bool finishing_ = false;
    bool quit_ = false;
    bool waitBoxGone_ = false;
    bool waitClick_ = false;
    bool caretFromClick_ = false;
    int clicks_ = 0;
    int clicksBefore_ = 0;
    POINT lastPaneClick_ {-1000, -1000};
    ULONGLONG lastPaneClickAt_ = 0;
    bool askedFront_ = false;
};

} // namespace

std::unique_ptr<WindowInput> WindowInput::For(const Parts& parts)
{
    return std::make_unique<Win32WindowInput>(parts);
}
