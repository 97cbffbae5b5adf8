#include "platform/native_file.h"
#include "platform/in_out_error.h"

#include <windows.h>

#include <algorithm>

namespace {

HANDLE handleOf(std::intptr_t handle)
{
    return reinterpret_cast<HANDLE>(handle);
}

// The system's own codes are the table's: they go into EInOutError as they are.
int lastError()
{
    const DWORD error = ::GetLastError();
    return error == ERROR_SUCCESS ? EInOutError::SystemErrorBase : static_cast<int>(error);
}

} // namespace

NativeFile::~NativeFile()
{
    if (IsOpen())
        ::CloseHandle(handleOf(handle_));
}

int NativeFile::Open(const std::string& path)
{
    if (IsOpen())
        Close();

    // Others may read the file while we do, but not write it: a file that is
    // open for writing already fails here with the sharing violation, 32.
    const HANDLE file = ::CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
        FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return lastError();
    // A pipe or a device (CON, NUL, COM1) is no names file, and reading one
    // could wait for ever.
    if (::GetFileType(file) != FILE_TYPE_DISK) {
        ::CloseHandle(file);
        return EInOutError::AccessDenied;
    }
    handle_ = reinterpret_cast<std::intptr_t>(file);
    return 0;
}

int NativeFile::Read(char* buffer, std::size_t size, std::size_t& got)
{
    return ReadOn(buffer, size, got);
}

// No writer can have opened the file since: it is shared for reading only.
int NativeFile::Unchanged()
{
    return IsOpen() ? 0 : EInOutError::FileNotOpen;
}

int NativeFile::ReadOn(char* buffer, std::size_t size, std::size_t& got)
{
    got = 0;
    if (!IsOpen())
        return EInOutError::FileNotOpen;
    const DWORD wanted = static_cast<DWORD>(std::min<std::size_t>(size, 1u << 30));
    DWORD read = 0;
    if (!::ReadFile(handleOf(handle_), buffer, wanted, &read, nullptr)) {
        const DWORD error = ::GetLastError();
        if (error == ERROR_HANDLE_EOF || error == ERROR_BROKEN_PIPE)
            return 0;
        return static_cast<int>(error);
    }
    got = read;
    return 0;
}

int NativeFile::Tell(std::uint64_t& offset)
{
    if (!IsOpen())
        return EInOutError::FileNotOpen;
    LARGE_INTEGER at {};
    if (!::SetFilePointerEx(handleOf(handle_), LARGE_INTEGER {}, &at, FILE_CURRENT))
        return lastError();
    offset = static_cast<std::uint64_t>(at.QuadPart);
    return 0;
}

int NativeFile::Seek(std::uint64_t offset)
{
    if (!IsOpen())
        return EInOutError::FileNotOpen;
    LARGE_INTEGER to {};
    to.QuadPart = static_cast<LONGLONG>(offset);
    if (!::SetFilePointerEx(handleOf(handle_), to, nullptr, FILE_BEGIN))
        return lastError();
    return 0;
}

int NativeFile::Size(std::uint64_t& size)
{
    if (!IsOpen())
        return EInOutError::FileNotOpen;
    LARGE_INTEGER bytes {};
    if (!::GetFileSizeEx(handleOf(handle_), &bytes))
        return lastError();
    size = static_cast<std::uint64_t>(bytes.QuadPart);
    return 0;
}

int NativeFile::Close()
{
    if (!IsOpen())
        return EInOutError::FileNotOpen;
    const HANDLE file = handleOf(handle_);
    handle_ = Closed;
    return ::CloseHandle(file) ? 0 : lastError();
}
