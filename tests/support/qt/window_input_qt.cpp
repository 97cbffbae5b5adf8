// The walk's steps on the Qt window, on a real X server with a window
// manager: keys and the pointer through XTest, so that they go where the
// server sends input (the window with the keyboard, the window under the
// pointer); a screen reader's press through the toolkit's accessible
// action, as the accessibility bus calls it; another program's window, a
// plain X window of a connection of our own, brought to the front as a
// task bar brings a window, through the window manager.

#include "walk/window_input.h"

#include "platform/gui/button.h"
#include "platform/gui/form.h"
#include "platform/gui/qt/native.h"
#include "platform/gui/rich_edit.h"

#include <QAbstractButton>
#include <QAbstractEventDispatcher>
#include <QAbstractNativeEventFilter>
#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QClipboard>
#include <QEventLoop>
#include <QMessageBox>
#include <QPointer>
#include <QTextCursor>
#include <QTextEdit>
#include <QTimer>

#include <xcb/xcb.h>
#include <xcb/xtest.h>

#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <vector>

namespace {

// Keys without a printable character. Printable ones need no constant, since a Latin-1 character's
// keysym is its own code: that is why Key also takes 'v' or 'z'.
constexpr xcb_keysym_t ShiftKey = 0xffe1;
constexpr xcb_keysym_t ControlKey = 0xffe3;
constexpr xcb_keysym_t ReturnKey = 0xff0d;
constexpr xcb_keysym_t BackSpaceKey = 0xff08;
constexpr xcb_keysym_t DeleteKey = 0xffff;

// The X server as another program sees it: a connection of its own, with
// its own window, and XTest to make input as the devices would.
class Desktop {
public:
    // Made on first use and kept until the process ends, so the walks of one process share a
    // connection and its other window. If the constructor throws, nothing is kept and the next
    // call tries again.
    static Desktop& Get()
    {
        static Desktop desktop;
        return desktop;
    }

    xcb_window_t Other() const { return other_; }

    xcb_window_t Focus()
    {
        // Asks the server and waits for its answer. The reply is allocated by xcb and freed here;
        // a failed request gives XCB_NONE, the same value the server gives when no window has the
        // keyboard.
        xcb_get_input_focus_reply_t* reply = xcb_get_input_focus_reply(x_, xcb_get_input_focus(x_), nullptr);
        const xcb_window_t focus = reply ? reply->focus : XCB_NONE;
        std::free(reply);
        return focus;
    }

    xcb_window_t TransientFor(xcb_window_t window)
    {
        xcb_get_property_reply_t* reply = xcb_get_property_reply(x_,
            xcb_get_property(x_, 0, window, XCB_ATOM_WM_TRANSIENT_FOR, XCB_ATOM_WINDOW, 0, 1), nullptr);
        xcb_window_t owner = XCB_NONE;
        // The length is in bytes, and a window without the property gives 0: it then has no owner,
        // and XCB_NONE is returned.
        if (reply && xcb_get_property_value_length(reply) >= 4)
            std::memcpy(&owner, xcb_get_property_value(reply), sizeof owner);
        std::free(reply);
        return owner;
    }

    // As a task bar or pager asks it: the window to the front, with the
    // keyboard (or its modal box, as the window manager chooses).
    void Activate(xcb_window_t window)
    {
        xcb_client_message_event_t event {};
        event.response_type = XCB_CLIENT_MESSAGE;
        event.format = 32;
        event.window = window;
        event.type = activeWindow_;
        event.data.data32[0] = 2; // from a pager: the user's own choice
        // Sent to the root window with these two masks, the request reaches the window manager.
        // Sent to the window itself, it would go to that window's own program instead.
        xcb_send_event(x_, 0, root_, XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
            reinterpret_cast<const char*>(&event));
        xcb_flush(x_);
    }

    void Key(xcb_keysym_t keysym, std::initializer_list<xcb_keysym_t> held = {})
    {
        // Modifiers go down in order, the key is pressed and released, and they come up in
        // reverse. For 'A', found in the shifted column, that is Shift down, key down, key up,
        // Shift up; for 'z' with Control and Shift held, 'z' is in the plain column and Shift is
        // pressed just once. Nothing is flushed here: the Mark that follows sends the keys off.
        const auto [code, shifted] = keyFor(keysym);
        std::vector<xcb_keycode_t> modifiers;
        for (const xcb_keysym_t modifier : held)
            modifiers.push_back(keyFor(modifier).first);
        if (shifted)
            modifiers.push_back(keyFor(ShiftKey).first);
        for (const xcb_keycode_t modifier : modifiers)
            fake(XCB_KEY_PRESS, modifier);
        fake(XCB_KEY_PRESS, code);
        fake(XCB_KEY_RELEASE, code);
        for (auto it = modifiers.rbegin(); it != modifiers.rend(); ++it)
            fake(XCB_KEY_RELEASE, *it);
    }

    void Click(int x, int y)
    {
        // With detail 0 the motion is absolute, in the root window's coordinates. The pointer must
        // be there before the button goes down, as the press goes to the window under it. Unlike
        // Key, this flushes, because no marker follows a click.
        xcb_test_fake_input(x_, XCB_MOTION_NOTIFY, 0, XCB_CURRENT_TIME, root_, static_cast<std::int16_t>(x),
            static_cast<std::int16_t>(y), 0);
        fake(XCB_BUTTON_PRESS, 1);
        fake(XCB_BUTTON_RELEASE, 1);
        xcb_flush(x_);
    }

    // Sent after input: the server delivers it to the window's program
    // after the events that input made, so that its arrival says they have
    // arrived.
    void Mark(xcb_window_t window, std::uint32_t number)
    {
        xcb_client_message_event_t event {};
        event.response_type = XCB_CLIENT_MESSAGE;
        event.format = 32;
        event.window = window;
        event.type = marker_;
        event.data.data32[0] = number;
        // With an empty event mask the server hands the event to the client that created the
        // window, whatever events that client selected.
        xcb_send_event(x_, 0, window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&event));
        xcb_flush(x_);
    }

    xcb_atom_t Marker() const { return marker_; }

private:
    Desktop()
        : x_(xcb_connect(nullptr, nullptr))
    {
        // xcb_connect does not return null on failure, so the connection has to be asked for its
        // error. After that, root_ must be set before makeOtherWindow, which uses it as the
        // parent.
        if (xcb_connection_has_error(x_))
            throw std::runtime_error("no X display to walk the window on");
        const xcb_setup_t* setup = xcb_get_setup(x_);
        root_ = xcb_setup_roots_iterator(setup).data->root;
        activeWindow_ = atom("_NET_ACTIVE_WINDOW");
        marker_ = atom("NAMELIST_WALK_MARKER");
        readKeyboard(setup);
        makeOtherWindow(setup);
    }

    xcb_atom_t atom(const char* name)
    {
        // The 0 has the server make the atom if no program has named it yet, as is to be expected
        // of the marker's.
        xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(x_,
            xcb_intern_atom(x_, 0, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr);
        const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t {XCB_ATOM_NONE};
        std::free(reply);
        return atom;
    }

    void readKeyboard(const xcb_setup_t* setup)
    {
        first_ = setup->min_keycode;
        // The count has to fit in one byte for the request: keycodes 8 to 255 give 248.
        const auto count = static_cast<std::uint8_t>(setup->max_keycode - setup->min_keycode + 1);
        xcb_get_keyboard_mapping_reply_t* reply
            = xcb_get_keyboard_mapping_reply(x_, xcb_get_keyboard_mapping(x_, first_, count), nullptr);
        if (!reply)
            throw std::runtime_error("the X server gave no keyboard mapping");
        perCode_ = reply->keysyms_per_keycode;
        const xcb_keysym_t* syms = xcb_get_keyboard_mapping_keysyms(reply);
        // The keysyms lie inside the reply, so they are copied before it is freed.
        keysyms_.assign(syms, syms + xcb_get_keyboard_mapping_keysyms_length(reply));
        std::free(reply);
    }

    // Finds the keycode that makes a keysym, and whether Shift is needed. keysyms_ is a flat table
    // with a row of perCode_ entries for a keycode, the first plain and the second with Shift.
    // With first_ 8 and perCode_ 7, a match at index 211 is row 30, column 1: keycode 38 with
    // Shift. The whole plain column is searched first, so a keysym found in both is typed without
    // Shift; one that needs a further level throws.
    std::pair<xcb_keycode_t, bool> keyFor(xcb_keysym_t keysym) const
    {
        for (int level = 0; level < 2 && level < perCode_; ++level)
            for (std::size_t code = 0; code * perCode_ < keysyms_.size(); ++code)
                if (keysyms_[code * perCode_ + static_cast<std::size_t>(level)] == keysym)
                    return {static_cast<xcb_keycode_t>(first_ + code), level == 1};
        throw std::runtime_error("no key makes keysym " + std::to_string(keysym));
    }

    void fake(std::uint8_t type, std::uint8_t detail)
    {
        // The detail is a keycode or a button number, by the type. The request is just queued: the
        // caller has to see to a flush.
        xcb_test_fake_input(x_, type, detail, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
    }

    // Below the form, clear of it and of its box.
    void makeOtherWindow(const xcb_setup_t* setup)
    {
        const xcb_screen_t* screen = xcb_setup_roots_iterator(setup).data;
        other_ = xcb_generate_id(x_);
        const std::uint32_t values[] = {screen->white_pixel};
        xcb_create_window(x_, XCB_COPY_FROM_PARENT, other_, root_, 900, 700, 300, 150, 0,
            XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, XCB_CW_BACK_PIXEL, values);
        const char title[] = "Another program";
        xcb_change_property(x_, XCB_PROP_MODE_REPLACE, other_, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8,
            sizeof title - 1, title);
        // It takes the keyboard when given it.
        const std::uint32_t hints[9] = {1, 1};
        // The first number flags the input field as set, and the second is that field, true. The
        // other seven stay zero and unflagged.
        xcb_change_property(x_, XCB_PROP_MODE_REPLACE, other_, XCB_ATOM_WM_HINTS, XCB_ATOM_WM_HINTS, 32, 9, hints);
        // Mapped last, so that the title and hints are already there when the window manager takes
        // the window up.
        xcb_map_window(x_, other_);
        xcb_flush(x_);
    }

    xcb_connection_t* x_;
    xcb_window_t root_ = XCB_NONE;
    xcb_window_t other_ = XCB_NONE;
    xcb_atom_t activeWindow_ = XCB_ATOM_NONE;
    xcb_atom_t marker_ = XCB_ATOM_NONE;
    xcb_keycode_t first_ = 0;
    int perCode_ = 0;
    std::vector<xcb_keysym_t> keysyms_;
};

// Counts the markers as the toolkit's event loop handles them, and keeps
// them from the toolkit, which knows no such message.
class MarkerFilter : public QAbstractNativeEventFilter {
public:
    explicit MarkerFilter(xcb_atom_t marker)
        : marker_(marker)
    {
    }

    // Returning true ends the event's handling, so Qt does not see the marker; everything else is
    // passed on with false.
    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override
    {
        if (type != "xcb_generic_event_t")
            return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        // The server sets the top bit on events that a client sent, as Mark's are. A marker
        // arrives as 161, and masked it is 33, XCB_CLIENT_MESSAGE; without the mask it would not
        // match.
        if ((event->response_type & 0x7f) != XCB_CLIENT_MESSAGE)
            return false;
        const auto* client = static_cast<const xcb_client_message_event_t*>(message);
        if (client->type != marker_)
            return false;
        // The marker's number is kept rather than a tally, so that Settled can tell the newest
        // marker from an earlier one.
        seen = client->data.data32[0];
        return true;
    }

    std::uint32_t seen = 0;

private:
    xcb_atom_t marker_;
};

// Counts the clicks a widget has had, as they end.
class ClickCounter : public QObject {
public:
    // False lets the event go on to the widget, which still handles the click itself.
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::MouseButtonRelease)
            ++clicks;
        return false;
    }

    int clicks = 0;
};

// A hidden box does not count, so one that has been closed reads as gone even before it is
// deleted.
QMessageBox* shownBox()
{
    for (QWidget* window : QApplication::topLevelWidgets())
        if (auto* box = qobject_cast<QMessageBox*>(window); box && box->isVisible())
            return box;
    return nullptr;
}

// Presses without the pointer or the keyboard, so it works whichever window is in front. A widget
// with no accessible interface or no actions is left alone.
void pressAccessibly(QWidget* widget)
{
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
    if (accessible && accessible->actionInterface())
        accessible->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
}

xcb_keysym_t keysymOf(char c)
{
    if (c == '\n')
        return ReturnKey;
    // Takes a byte as a Latin-1 character. Through unsigned char, 0xe9 stays 0xe9; where char is
    // signed, a direct cast would extend the sign into a different keysym.
    return static_cast<xcb_keysym_t>(static_cast<unsigned char>(c));
}

// Makes a step and tells when it is over without blocking. Make sends the input and notes what
// will show its end, such as a marker's arrival or the box going; Settled checks those notes. Both
// rest on the event loop running: markers arrive through it, and ticks_ moves on only inside
// RunUntil, so after a key step Settled cannot turn true outside it.
class QtWindowInput : public WindowInput {
public:
    explicit QtWindowInput(const Parts& parts)
        : form_(widgetOf(parts.form))
        , pane_(static_cast<QTextEdit*>(widgetOf(parts.pane)))
        , desktop_(Desktop::Get())
        , filter_(desktop_.Marker())
    {
        // This order must match the values of step.command and of Control: press uses the one as
        // an index here, and focusedControl turns an index back into the other.
        buttons_[0] = static_cast<QAbstractButton*>(widgetOf(parts.read));
        buttons_[1] = static_cast<QAbstractButton*>(widgetOf(parts.display));
        buttons_[2] = static_cast<QAbstractButton*>(widgetOf(parts.atoZ));
        for (QAbstractButton* button : buttons_)
            QObject::connect(button, &QAbstractButton::released, button, [this] { ++released_; });
        QAbstractEventDispatcher::instance()->installNativeEventFilter(&filter_);
        // Mouse events of a text pane go to its viewport, so a filter on the pane itself would not
        // see these clicks.
        pane_->viewport()->installEventFilter(&paneClicks_);
    }

    ~QtWindowInput() override { QAbstractEventDispatcher::instance()->removeNativeEventFilter(&filter_); }

    void RunUntil(const std::function<bool()>& tick) override
    {
        QEventLoop loop;
        QTimer timer;
        bool finishing = false;
        // The timer also fires inside a nested event loop, such as that of a modal box, so tick
        // goes on being called while a box is up. Once tick has answered true it is not called
        // again.
        QObject::connect(&timer, &QTimer::timeout, &timer, [&] {
            ++ticks_;
            if (!finishing)
                finishing = tick();
            if (!finishing)
                return;
            // Boxes are closed one a tick, and the loop is left only when none shows and the form
            // takes input. RunUntil so does not return in the middle of a command that has the
            // form disabled.
            if (shownBox())
                CloseBoxes();
            else if (form_->isEnabled())
                loop.quit();
        });
        timer.start(2);
        loop.exec();
    }

    void Make(const Step& step) override
    {
        // What the step before waited for is dropped. Steps that set no wait of their own, such as
        // Select or TakeKeyboard, count as settled as soon as a box shows or the form is enabled;
        // whether the keyboard has moved is for View to tell.
        waitMarker_ = false;
        waitRelease_ = false;
        waitBoxGone_ = false;
        switch (step.kind) {
        case StepKind::Press:
            press(step);
            break;
        case StepKind::Type:
            for (const char c : step.text)
                desktop_.Key(keysymOf(c));
            mark();
            break;
        case StepKind::Paste:
            // The clipboard has to be filled before the key is sent, since the pane reads it when
            // the key arrives.
            QGuiApplication::clipboard()->setText(QString::fromStdString(step.text));
            desktop_.Key('v', {ControlKey});
            mark();
            break;
        case StepKind::Select: {
            QTextCursor cursor = pane_->textCursor();
            // The first position is the anchor and the second the caret, so a selection can run
            // backwards: from 5 to 2 puts the caret at 2, while View still reports 2 as the start
            // and 5 as the end.
            cursor.setPosition(static_cast<int>(step.from));
            cursor.setPosition(static_cast<int>(step.to), QTextCursor::KeepAnchor);
            pane_->setTextCursor(cursor);
            break;
        }
        case StepKind::ClickPane: {
            // Below the last line, whatever the pane holds: the caret goes
            // where the toolkit puts it.
            const QPoint at = pane_->mapToGlobal(QPoint(pane_->width() / 2, pane_->height() - 8));
            waitRelease_ = true;
            releasedBefore_ = paneClicks_.clicks;
            desktop_.Click(at.x(), at.y());
            break;
        }
        case StepKind::Erase:
            desktop_.Key(step.key == EraseKey::Backspace ? BackSpaceKey : DeleteKey);
            mark();
            break;
        case StepKind::Undo:
            desktop_.Key('z', {ControlKey});
            mark();
            break;
        case StepKind::Redo:
            desktop_.Key('z', {ControlKey, ShiftKey});
            mark();
            break;
        case StepKind::Ok:
            // Return goes to whichever window has the keyboard, so the box must have it by then;
            // the accessible press reaches the box's OK button without it. Either way the step is
            // not over while a box shows.
            waitBoxGone_ = true;
            if (step.way == PressWay::Click) {
                desktop_.Key(ReturnKey);
                mark();
            } else if (QMessageBox* box = shownBox()) {
                pressAccessibly(box->button(QMessageBox::Ok));
            }
            break;
        case StepKind::TakeKeyboard:
            desktop_.Activate(desktop_.Other());
            break;
        case StepKind::GiveBack:
            desktop_.Activate(static_cast<xcb_window_t>(form_->winId()));
            break;
        default:
            break;
        }
    }

    bool Settled() override
    {
        // A marker's arrival queues the input before it; the toolkit hands
        // that on in the next pass of its loop.
        if (waitMarker_ && (filter_.seen != markers_ || ticks_ < markerTick() + 2))
            return false;
        if (waitRelease_ && released() == releasedBefore_)
            return false;
        const bool boxShows = shownBox() != nullptr;
        if (waitBoxGone_ && boxShows)
            return false;
        // A box ends the wait although the form behind it may be disabled. Without one, a command
        // that disables the form keeps the step unsettled until the form is enabled again.
        return boxShows || form_->isEnabled();
    }

    WindowView View() override
    {
        WindowView view;
        view.pane = pane_->toPlainText().toStdString();
        const QTextCursor cursor = pane_->textCursor();
        view.selectionStart = static_cast<std::size_t>(cursor.selectionStart());
        view.selectionEnd = static_cast<std::size_t>(cursor.selectionEnd());
        const xcb_window_t formWindow = static_cast<xcb_window_t>(form_->winId());
        // Stays XCB_NONE where no box shows. The server may also report XCB_NONE as the focus, so
        // the test for the box below rules that value out; otherwise the two would match.
        xcb_window_t boxWindow = XCB_NONE;
        if (QMessageBox* box = shownBox()) {
            view.boxShows = true;
            view.boxText = box->text().toStdString();
            boxWindow = static_cast<xcb_window_t>(box->winId());
            // Read from the server rather than from Qt's parent, as this property is what the
            // window manager goes by.
            view.boxOwnedByForm = desktop_.TransientFor(boxWindow) == formWindow;
        }
        // Where the server and the toolkit agree: the toolkit takes a moment
        // (400 ms) to let its window go once another has the keyboard.
        const xcb_window_t focus = desktop_.Focus();
        const QWidget* active = QApplication::activeWindow();
        // Both sides have to name the same window. Just after the other program takes the
        // keyboard, the server already names its window while Qt still has the form active: that
        // reads as Nobody, and turns to Other once Qt has no active window.
        view.keyboard = focus == formWindow && active == form_                          ? Keyboard::Form
            : focus == boxWindow && boxWindow != XCB_NONE && active && active->winId() == boxWindow ? Keyboard::Box
            : focus == desktop_.Other() && !active                                      ? Keyboard::Other
                                                                                         : Keyboard::Nobody;
        if (view.keyboard == Keyboard::Form && QApplication::activeWindow() == form_)
            view.focus = focusedControl();
        return view;
    }

    // Meant to be asked repeatedly: the first call sends the request to the window manager, and
    // later ones just look whether it has taken effect. A control must have Qt's focus too, or
    // keys sent to the form would have nowhere to go.
    bool FormInFront() override
    {
        if (!askedFront_) {
            desktop_.Activate(static_cast<xcb_window_t>(form_->winId()));
            askedFront_ = true;
        }
        return desktop_.Focus() == static_cast<xcb_window_t>(form_->winId()) && QApplication::activeWindow() == form_
            && QApplication::focusWidget() != nullptr;
    }

    // Ends the box from inside the program with the result of its OK button, so it works whichever
    // window has the keyboard.
    void CloseBoxes() override
    {
        if (QMessageBox* box = shownBox())
            box->done(QMessageBox::Ok);
    }

private:
    void press(const Step& step)
    {
        QAbstractButton* button = buttons_[static_cast<int>(step.command)];
        if (!button->isEnabled())
            return; // nothing to wait for: a disabled button takes no press
        // The count is taken before the press is sent, so a release that comes while the press is
        // being made still counts as its end.
        waitRelease_ = true;
        releasedBefore_ = released();
        if (step.way == PressWay::ScreenReader) {
            pressAccessibly(button);
            return;
        }
        // The click goes to whatever window lies at this point of the screen, so the button must
        // not be covered.
        const QPoint centre = button->mapToGlobal(button->rect().center());
        desktop_.Click(centre.x(), centre.y());
    }

    // Presses of the buttons and clicks in the pane, as they end.
    int released() const { return released_ + paneClicks_.clicks; }

    void mark()
    {
        // The number goes up before the marker is sent, so filter_.seen differs from markers_
        // until this very marker arrives. Call it after the step's keys: its flush sends them too.
        ++markers_;
        waitMarker_ = true;
        desktop_.Mark(static_cast<xcb_window_t>(form_->winId()), markers_);
    }

    // The tick in which the last marker was first seen here.
    std::uint64_t markerTick()
    {
        // Settled asks this only once the last marker has arrived, so the first call for a number
        // fixes its tick and later calls return the same one. First asked in tick 40, a step can
        // settle from tick 42.
        if (seenFor_ != markers_) {
            seenFor_ = markers_;
            seenAt_ = ticks_;
        }
        return seenAt_;
    }

    std::optional<Control> focusedControl() const
    {
        QWidget* focus = QApplication::focusWidget();
        if (!focus)
            return std::nullopt;
        for (int i = 0; i < 3; ++i)
            if (focus == buttons_[i])
                return static_cast<Control>(i);
        // The focus may lie in a widget inside the pane. A widget is not its own ancestor, so the
        // pane is compared by itself as well.
        if (focus == pane_ || pane_->isAncestorOf(focus))
            return Control::Pane;
        return std::nullopt;
    }

    QPointer<QWidget> form_;
    QPointer<QTextEdit> pane_;
    QAbstractButton* buttons_[3] {};
    // Must stay declared before filter_, which is initialised with the marker atom taken from it.
    Desktop& desktop_;
    MarkerFilter filter_;
    ClickCounter paneClicks_;
    // Timeouts of RunUntil's timer, counted on from one run to the next.
    std::uint64_t ticks_ = 0;
    std::uint32_t markers_ = 0;
    std::uint32_t seenFor_ = 0;
    std::uint64_t seenAt_ = 0;
    int released_ = 0;
    int releasedBefore_ = 0;
    bool waitMarker_ = false;
    bool waitRelease_ = false;
    bool waitBoxGone_ = false;
    bool askedFront_ = false;
};

} // namespace

// Throws std::runtime_error where the desktop, made on the first call, finds no X display or gets
// no keyboard mapping.
std::unique_ptr<WindowInput> WindowInput::For(const Parts& parts)
{
    return std::make_unique<QtWindowInput>(parts);
}
