/*
 * Converts between byte strings and UTF-16 with two system calls each way: the first, given no
 * buffer, returns the length, and the second fills a string of that size.
 */
#include "wide_text.h"

#include <windows.h>

#include <climits>
#include <new>

namespace {

int lengthOf(std::size_t size)
{
    // The system takes lengths as int; longer text fails as out of memory rather than being cut.
    if (size > INT_MAX)
        throw std::bad_alloc();
    return static_cast<int>(size);
}

std::wstring widen(UINT codePage, std::string_view text)
{
    // The system call treats a zero length as an error, so empty text is answered here.
    if (text.empty())
        return {};
    const int size = lengthOf(text.size());
    std::wstring wide(static_cast<std::size_t>(::MultiByteToWideChar(codePage, 0, text.data(), size, nullptr, 0)),
        L'\0');
    ::MultiByteToWideChar(codePage, 0, text.data(), size, wide.data(), static_cast<int>(wide.size()));
    return wide;
}

} // namespace

std::wstring WideFromUtf8(std::string_view text)
{
    return widen(CP_UTF8, text);
}

std::wstring WideFromAnsi(std::string_view text)
{
    return widen(CP_ACP, text);
}

std::string Utf8FromWide(std::wstring_view text)
{
    if (text.empty())
        return {};
    const int size = lengthOf(text.size());
    std::string narrow(
        static_cast<std::size_t>(::WideCharToMultiByte(CP_UTF8, 0, text.data(), size, nullptr, 0, nullptr, nullptr)),
        '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, text.data(), size, narrow.data(), static_cast<int>(narrow.size()), nullptr,
        nullptr);
    return narrow;
}
