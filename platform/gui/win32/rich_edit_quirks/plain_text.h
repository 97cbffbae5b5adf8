#pragma once

// Private to the Win32 back end: text into and out of the rich edit as
// plain UTF-16, whatever it looks like. The control would take text that
// looks like its own markup ("{\rtf1 x}") as markup, and text beginning with
// the bytes of a UTF-8 byte order mark as UTF-8; and it converts the ANSI
// code page in pieces that may split a character.

#include <windows.h>

#include <string>
#include <string_view>

// Bytes of the ANSI code page as the pane shows them, in UTF-16: each run
// between NUL bytes converted on its own, and each NUL as the code page's
// replacement character, so that nothing of the name is lost or merged.
std::wstring ShownText(std::string_view bytes);

// Puts text in place of the pane's selection as plain UTF-16 text.
void StreamPlainText(HWND pane, std::wstring_view text);

// The pane's length as the control counts it against its limit: in UTF-16
// units, a line break as two.
LONG PaneTextLength(HWND pane);
