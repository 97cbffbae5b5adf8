/*
 * Starts a Linux script through Wine and learns the pointer's state from the file that script
 * keeps. The constructor starts the watcher without waiting for its first sample. Read takes one
 * look at the file, and Busy calls it repeatedly until the sample's number is high enough to
 * trust.
 */
#include "pointer_cursor.h"
#include "namelist_process.h"

#include <windows.h>

#include <fstream>
#include <stdexcept>
#include <string>

namespace {

// Wine's own: the Linux path of a Windows one.
std::string unixPathOf(const std::filesystem::path& path)
{
    using UnixFileName = char*(__cdecl*)(const wchar_t*);
    const auto convert = reinterpret_cast<UnixFileName>(
        reinterpret_cast<void*>(::GetProcAddress(::GetModuleHandleA("kernel32"), "wine_get_unix_file_name")));
    if (!convert)
        throw std::runtime_error("not under Wine: no X server to ask for the pointer's cursor");
    char* converted = convert(path.wstring().c_str());
    if (!converted)
        throw std::runtime_error("no Linux path for " + path.string());
    // Copied first, because the converted path lives on the process heap and is freed next.
    std::string unixPath = converted;
    ::HeapFree(::GetProcessHeap(), 0, converted);
    return unixPath;
}

} // namespace

PointerCursor::PointerCursor(const std::filesystem::path& folder)
    : file_(folder / "pointer-cursor")
{
    std::string commandLine = "/usr/bin/python3 " POINTER_CURSOR_SCRIPT " --watch \"" + unixPathOf(file_) + '"';
    STARTUPINFOA startup {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process {};
    if (!::CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
            &process))
        throw std::runtime_error("cannot start " + commandLine + ", error " + std::to_string(::GetLastError()));
    if (process.hThread)
        ::CloseHandle(process.hThread);
    if (process.hProcess)
        ::CloseHandle(process.hProcess);
}

PointerCursor::Sample PointerCursor::Read() const
{
    Sample sample;
    std::ifstream in(file_);
    std::string state;
    // A missing file, or a number with no state after it, is no sample. The count goes back to -1,
    // since a failed read may have changed it.
    if (in >> sample.count && std::getline(in >> std::ws, state))
        sample.busy = state == "busy";
    else
        sample.count = -1;
    return sample;
}

bool PointerCursor::Busy() const
{
    // The next sample may have been begun before this call: the one after it.
    const long long first = Read().count;
    Sample later;
    // With 7 in the file at the call, sample 9 is the first accepted. With no sample yet, first is
    // -1 and the wait ends at 1.
    if (!eventually([&] {
            later = Read();
            return later.count > first + 1;
        }))
        throw std::runtime_error("the pointer's watcher does not answer");
    return later.busy;
}
