/*
 * Gets X atoms for names over the connection Qt already holds; XAtom is simply both halves run
 * back to back, so each call waits a round trip of its own.
 */
#include "x_atom.h"

#include <QGuiApplication>
#include <qguiapplication_platform.h>

#include <cstdlib>
#include <cstring>

xcb_intern_atom_cookie_t AskForXAtom(xcb_connection_t* connection, const char* name, bool onlyIfExists)
{
    return xcb_intern_atom(connection, onlyIfExists ? 1 : 0, static_cast<uint16_t>(std::strlen(name)), name);
}

xcb_atom_t XAtomAsked(xcb_connection_t* connection, xcb_intern_atom_cookie_t cookie)
{
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(connection, cookie, nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t {XCB_ATOM_NONE};
    // xcb allocates the reply and leaves it to the caller to free; after a failed request it is
    // null, which free accepts.
    std::free(reply);
    return atom;
}

xcb_atom_t XAtom(xcb_connection_t* connection, const char* name)
{
    return XAtomAsked(connection, AskForXAtom(connection, name));
}

xcb_connection_t* XConnection()
{
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}
