/*
 * Asks Windows for the handle count, and elsewhere counts the entries of /proc/self/fd.
 */
#include "open_handles.h"

#ifdef _WIN32
#include <windows.h>

int OpenHandleCount()
{
    DWORD count = 0;
    ::GetProcessHandleCount(::GetCurrentProcess(), &count);
    return static_cast<int>(count);
}
#else
#include <filesystem>

int OpenHandleCount()
{
    int count = 0;
    // The iterator's own descriptor is listed too: compare two counts rather than trust one.
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("/proc/self/fd"))
        ++count;
    return count;
}
#endif
