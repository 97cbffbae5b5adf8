#pragma once

// Private to the Win32 back end: text between the program's strings and the
// system's UTF-16. Names stay bytes of the ANSI code page; the title is
// UTF-8, as the executable's name is characters, not the code page's bytes.

#include <string>
#include <string_view>

std::wstring WideFromUtf8(std::string_view text);
std::string Utf8FromWide(std::wstring_view text);
std::wstring WideFromAnsi(std::string_view text);
std::string AnsiFromWide(std::wstring_view text);

// The most bytes the ANSI code page gives one character.
int AnsiMaxBytesPerCharacter();
// What the ANSI code page shows a byte it has no character for as (its
// default character, "?" in 1252 and 932), in UTF-16.
wchar_t AnsiDefaultCharacter();
