/*
 * Opens an existing file for writing, shared; on failure valid() is false.
 */
#include "file_handle_windows.h"

FileHandle OpenForWriting(const std::filesystem::path& file)
{
    return FileHandle(::CreateFileA(file.string().c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
        OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
}
