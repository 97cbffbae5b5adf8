/*
 * Answers for names and paths in UTF-8, going through UTF-16 where the system is asked.
 */
#include "platform/gui/back_end.h"
#include "wide_text.h"

#include <windows.h>

std::string LowerCase(const std::string& text)
{
    std::wstring wide = WideFromUtf8(text);
    if (!wide.empty())
        ::CharLowerBuffW(wide.data(), static_cast<DWORD>(wide.size()));
    return Utf8FromWide(wide);
}

std::string FileNameOf(const std::string& path)
{
    // No byte of a UTF-8 character beyond ASCII is a slash or a colon.
    const std::size_t last = path.find_last_of("\\/:");
    // "C:\a\b.exe" and "C:b.exe" both give "b.exe"; a path that ends in a slash gives an empty
    // name.
    return last == std::string::npos ? path : path.substr(last + 1);
}

std::string ExecutablePath(const std::string& startedAs)
{
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = ::GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length == 0)
            return Utf8FromWide(WideFromAnsi(startedAs));
        // A path cut short returns the full buffer size, so equal means too small: 260 is tried
        // again as 520.
        if (length < path.size()) {
            path.resize(length);
            return Utf8FromWide(path);
        }
        path.resize(path.size() * 2);
    }
}
