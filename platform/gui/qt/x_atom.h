#pragma once

// Private to the Qt back end.

#include <xcb/xcb.h>

// The X server's number for a property or type name; XCB_ATOM_NONE when the
// server does not answer.
xcb_atom_t XAtom(xcb_connection_t* connection, const char* name);
