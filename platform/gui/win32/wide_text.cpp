/*
 * Converts between UTF-16 and either UTF-8 or the ANSI code page. The four public conversions only
 * choose the code page; widen and narrow do the work, each measuring first and then filling a
 * string of that size. The facts about the code page are read once, at first use, and kept for the
 * life of the process.
 */
#include "wide_text.h"

#include <windows.h>

#include <climits>
#include <new>

namespace {

int lengthOf(std::size_t size)
{
    // The system takes lengths as int, so a larger size would wrap, perhaps to the -1 that means
    // NUL-terminated.
    if (size > INT_MAX)
        throw std::bad_alloc();
    return static_cast<int>(size);
}

std::wstring widen(UINT codePage, std::string_view text)
{
    // The system call treats a length of 0 as an error, so empty text is answered here.
    if (text.empty())
        return {};
    const int size = lengthOf(text.size());
    // Without a buffer the call only counts. As the length is passed, NULs inside the text are
    // converted like other characters and no terminator is added.
    std::wstring wide(static_cast<std::size_t>(::MultiByteToWideChar(codePage, 0, text.data(), size, nullptr, 0)),
        L'\0');
    ::MultiByteToWideChar(codePage, 0, text.data(), size, wide.data(), static_cast<int>(wide.size()));
    return wide;
}

std::string narrow(UINT codePage, std::wstring_view text)
{
    if (text.empty())
        return {};
    const int size = lengthOf(text.size());
    std::string narrowed(
        static_cast<std::size_t>(::WideCharToMultiByte(codePage, 0, text.data(), size, nullptr, 0, nullptr, nullptr)),
        '\0');
    ::WideCharToMultiByte(codePage, 0, text.data(), size, narrowed.data(), static_cast<int>(narrowed.size()), nullptr,
        nullptr);
    return narrowed;
}

const CPINFO& ansiCodePage()
{
    static const CPINFO info = [] {
        CPINFO read {};
        if (!::GetCPInfo(CP_ACP, &read)) {
            read.MaxCharSize = 2;
            read.DefaultChar[0] = '?';
        }
        return read;
    }();
    return info;
}

} // namespace

std::wstring WideFromUtf8(std::string_view text)
{
    return widen(CP_UTF8, text);
}

std::string Utf8FromWide(std::wstring_view text)
{
    return narrow(CP_UTF8, text);
}

std::wstring WideFromAnsi(std::string_view text)
{
    return widen(CP_ACP, text);
}

std::string AnsiFromWide(std::wstring_view text)
{
    return narrow(CP_ACP, text);
}

int AnsiMaxBytesPerCharacter()
{
    return static_cast<int>(ansiCodePage().MaxCharSize);
}

wchar_t AnsiDefaultCharacter()
{
    static const wchar_t shown = [] {
        const CPINFO& info = ansiCodePage();
        const char bytes[2] = {static_cast<char>(info.DefaultChar[0]), static_cast<char>(info.DefaultChar[1])};
        // A default character of one byte has 0 as its second. Passing both would give two wide
        // characters, and the size test below would turn it into "?".
        const std::wstring wide = WideFromAnsi(std::string_view(bytes, bytes[1] ? 2 : 1));
        return wide.size() == 1 && wide[0] ? wide[0] : L'?';
    }();
    return shown;
}
