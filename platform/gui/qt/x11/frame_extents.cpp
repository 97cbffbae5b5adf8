#include "frame_extents.h"
#include "x_atom.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QGuiApplication>
#include <QRect>
#include <QWidget>
#include <QWindow>

#include <xcb/xcb.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <vector>

namespace {

// How long a window manager that says it answers may take to: past this
// the window shows as designed without its frame counted. Openbox answers
// within milliseconds on an idle machine, but on one whose cores were busy
// with tests it once took more than 200 ms, and the frame showed 20 pixels
// above its place.
constexpr auto AnswerWait = std::chrono::seconds(2);
constexpr auto PollEvery = std::chrono::milliseconds(1);
// A window manager that is still starting (as in a session whose programs
// start beside it) has already said what it supports but drops requests:
// Openbox, stopped for 0.5 s just after it set its _NET_SUPPORTING_WM_CHECK,
// never answered the one request made meanwhile, and the window showed at
// the client area's place 2 s later. Asked again, it answers once it runs.
constexpr auto AskAgainEvery = std::chrono::milliseconds(50);

const char* const FittedProperty = "namelistFrameExtentsFitted";

struct Extents {
    int left = 0;
    int right = 0;
    int top = 0;
    int bottom = 0;
};

// The 32-bit values of a property, at most wanted of them; empty when the
// window has none.
std::vector<uint32_t> cardinals(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t property,
    xcb_atom_t type, uint32_t wanted)
{
    const auto cookie = xcb_get_property(connection, 0, window, property, type, 0, wanted);
    xcb_get_property_reply_t* reply = xcb_get_property_reply(connection, cookie, nullptr);
    std::vector<uint32_t> values;
    if (reply && reply->format == 32) {
        const auto* data = static_cast<const uint32_t*>(xcb_get_property_value(reply));
        values.assign(data, data + xcb_get_property_value_length(reply) / 4);
    }
    std::free(reply);
    return values;
}

// What the frame request needs to know of the server, asked in one round
// trip: the window's root, and the numbers of the names involved, where
// the server knows them at all (a window manager that answers the request
// has made them known). Asked one after the other, the four round trips
// were a part of the start that bench/qt/start_bench shows.
struct Names {
    xcb_window_t root = XCB_WINDOW_NONE;
    xcb_atom_t supported = XCB_ATOM_NONE;
    xcb_atom_t request = XCB_ATOM_NONE;
    xcb_atom_t answer = XCB_ATOM_NONE;
};

Names namesFor(xcb_connection_t* connection, xcb_window_t window)
{
    const auto placedCookie = xcb_get_geometry(connection, window);
    const auto supported = AskForXAtom(connection, "_NET_SUPPORTED", true);
    const auto request = AskForXAtom(connection, "_NET_REQUEST_FRAME_EXTENTS", true);
    const auto answer = AskForXAtom(connection, "_NET_FRAME_EXTENTS", true);
    Names names;
    if (xcb_get_geometry_reply_t* placed = xcb_get_geometry_reply(connection, placedCookie, nullptr)) {
        names.root = placed->root;
        std::free(placed);
    }
    names.supported = XAtomAsked(connection, supported);
    names.request = XAtomAsked(connection, request);
    names.answer = XAtomAsked(connection, answer);
    return names;
}

// Only a window manager that lists the request among what it supports
// answers it; with none running, the root lists nothing at all.
bool answersFrameRequests(xcb_connection_t* connection, const Names& names)
{
    if (names.root == XCB_WINDOW_NONE || names.supported == XCB_ATOM_NONE || names.request == XCB_ATOM_NONE
        || names.answer == XCB_ATOM_NONE)
        return false;
    for (const uint32_t atom : cardinals(connection, names.root, names.supported, XCB_ATOM_ATOM, 4096))
        if (atom == names.request)
            return true;
    return false;
}

void askForExtents(xcb_connection_t* connection, xcb_window_t root, xcb_window_t window, xcb_atom_t request)
{
    xcb_client_message_event_t message {};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = window;
    message.type = request;
    xcb_send_event(connection, 0, root, XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
        reinterpret_cast<const char*>(&message));
    xcb_flush(connection);
}

// The frame the window manager will put around window once it is mapped,
// asked for before that, so that the window never shows in the wrong place.
bool frameExtents(xcb_connection_t* connection, xcb_window_t window, Extents& extents)
{
    const Names names = namesFor(connection, window);
    if (!answersFrameRequests(connection, names))
        return false;
    // The answer is a property on the window, set by another client: the
    // toolkit's events are its own, so look until it is there.
    const auto giveUp = std::chrono::steady_clock::now() + AnswerWait;
    auto askAt = std::chrono::steady_clock::now();
    do {
        if (std::chrono::steady_clock::now() >= askAt) {
            askForExtents(connection, names.root, window, names.request);
            askAt += AskAgainEvery;
        }
        const std::vector<uint32_t> values = cardinals(connection, window, names.answer, XCB_ATOM_CARDINAL, 4);
        if (values.size() == 4) {
            extents = {static_cast<int>(values[0]), static_cast<int>(values[1]), static_cast<int>(values[2]),
                static_cast<int>(values[3])};
            return true;
        }
        std::this_thread::sleep_for(PollEvery);
    } while (std::chrono::steady_clock::now() < giveUp);
    return false;
}

} // namespace

void FrameExtents::FitDesign(QWidget* window)
{
    if (window->isVisible() || window->property(FittedProperty).toBool())
        return;
    window->setProperty(FittedProperty, true);
    xcb_connection_t* connection = XConnection();
    if (!connection || QGuiApplication::platformName() != QLatin1String("xcb"))
        return;
    const auto id = static_cast<xcb_window_t>(window->winId());
    Extents frame;
    if (!frameExtents(connection, id, frame))
        return;
    // The frame is in the server's pixels, the design in the toolkit's
    // logical ones: the designed rectangle goes to the server's pixels as
    // the toolkit takes it there.
    const QRect logical = window->geometry();
    const qreal scale = window->windowHandle()->devicePixelRatio();
    const QRect designed(qRound(logical.x() * scale), qRound(logical.y() * scale), qRound(logical.width() * scale),
        qRound(logical.height() * scale));
    const QRect client(designed.x() + frame.left, designed.y() + frame.top,
        designed.width() - frame.left - frame.right, designed.height() - frame.top - frame.bottom);
    if (client.isEmpty())
        return;
    // Placed in the server's pixels: at a scale of 1.5 or 2 a logical pixel
    // holds more than one of them, and the toolkit's nearest logical
    // rectangle would miss the design by one. The toolkit hears of the
    // place from the server before the window shows, so that it asks for
    // no other.
    const uint32_t exact[] = {static_cast<uint32_t>(client.x()), static_cast<uint32_t>(client.y()),
        static_cast<uint32_t>(client.width()), static_cast<uint32_t>(client.height())};
    xcb_configure_window(connection, id,
        XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y | XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT, exact);
    xcb_flush(connection);
    const auto giveUp = std::chrono::steady_clock::now() + AnswerWait;
    while (window->windowHandle()->geometry() == logical && std::chrono::steady_clock::now() < giveUp) {
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        std::this_thread::sleep_for(PollEvery);
    }
}
