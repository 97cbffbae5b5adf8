#pragma once

// Private to the Qt back end.

#include <xcb/xcb.h>

// The program's connection to its X server; none where the platform has no
// X server (Wayland), or answers for X11 without one (offscreen).
xcb_connection_t* XConnection();

// The X server's number for a property or type name; XCB_ATOM_NONE when the
// server does not answer.
xcb_atom_t XAtom(xcb_connection_t* connection, const char* name);

// The same in two halves, so that several questions share one round trip:
// asked, then its answer; with onlyIfExists, XCB_ATOM_NONE for a name the
// server has never been told.
xcb_intern_atom_cookie_t AskForXAtom(xcb_connection_t* connection, const char* name, bool onlyIfExists = false);
xcb_atom_t XAtomAsked(xcb_connection_t* connection, xcb_intern_atom_cookie_t cookie);
