#include "pointer_cursor.h"

#include <windows.h>

#include <stdexcept>
#include <string>

namespace {

class Handle {
public:
    explicit Handle(HANDLE handle = nullptr)
        : handle_(handle)
    {
    }
    ~Handle()
    {
        if (handle_)
            ::CloseHandle(handle_);
    }
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    HANDLE* out() { return &handle_; }
    HANDLE get() const { return handle_; }
    void reset()
    {
        if (handle_)
            ::CloseHandle(handle_);
        handle_ = nullptr;
    }

private:
    HANDLE handle_;
};

} // namespace

bool PointerShowsBusyCursor()
{
    SECURITY_ATTRIBUTES inherited {sizeof inherited, nullptr, TRUE};
    Handle reading, writing;
    if (!::CreatePipe(reading.out(), writing.out(), &inherited, 0))
        throw std::runtime_error("no pipe");
    ::SetHandleInformation(reading.get(), HANDLE_FLAG_INHERIT, 0);
    STARTUPINFOA startup {};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdOutput = writing.get();
    startup.hStdError = writing.get();
    // Wine starts a Linux program as it finds one, with the display it has.
    std::string commandLine = "/usr/bin/python3 " POINTER_CURSOR_SCRIPT;
    PROCESS_INFORMATION process {};
    if (!::CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup,
            &process))
        throw std::runtime_error("cannot start " + commandLine + ", error " + std::to_string(::GetLastError()));
    ::CloseHandle(process.hThread);
    const Handle running(process.hProcess);
    writing.reset();
    std::string said;
    char buffer[256];
    DWORD got = 0;
    while (::ReadFile(reading.get(), buffer, sizeof buffer, &got, nullptr) && got > 0)
        said.append(buffer, got);
    ::WaitForSingleObject(running.get(), INFINITE);
    if (said.starts_with("busy"))
        return true;
    if (said.starts_with("not busy"))
        return false;
    throw std::runtime_error(commandLine + " said: " + said);
}
