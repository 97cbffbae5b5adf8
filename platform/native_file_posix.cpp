#include "platform/native_file.h"
#include "platform/in_out_error.h"
#include "platform/read_lease.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace {

NativeFile::Version versionOf(const struct stat& info)
{
    return {info.st_ctim.tv_sec, info.st_ctim.tv_nsec, info.st_size};
}

int codeFor(int error)
{
    switch (error) {
    case ENOENT:
        return EInOutError::FileNotFound;
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP:
        return EInOutError::PathNotFound;
    case EMFILE:
    case ENFILE:
        return EInOutError::TooManyOpenFiles;
    case EACCES:
    case EPERM:
    case EISDIR:
    case ENXIO: // a socket, or a device with nothing behind it
        return EInOutError::AccessDenied;
    default:
        return EInOutError::SystemErrorBase + error;
    }
}

} // namespace

NativeFile::~NativeFile()
{
    if (IsOpen())
        ::close(static_cast<int>(handle_));
}

int NativeFile::Open(const std::string& path)
{
    if (IsOpen())
        Close();

    // O_NONBLOCK: opening a FIFO must not wait for a writer. It changes
    // nothing for the regular files we go on to read.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    // Only a write lease makes a non-blocking open wait: another program
    // (a file server, say) holds the file to write it.
    if (fd < 0)
        return errno == EWOULDBLOCK ? EInOutError::SharingViolation : codeFor(errno);

    struct stat info {};
    int code = 0;
    if (::fstat(fd, &info) != 0)
        code = codeFor(errno);
    else if (!S_ISREG(info.st_mode))
        code = EInOutError::AccessDenied;
    else if (!TakeReadLease(fd))
        code = EInOutError::SharingViolation;
    else
        opened_ = versionOf(info);

    if (code != 0) {
        ::close(fd);
        return code;
    }
    handle_ = fd;
    return 0;
}

int NativeFile::Read(char* buffer, std::size_t size, std::size_t& got)
{
    const int code = ReadOn(buffer, size, got);
    return code != 0 ? code : Unchanged();
}

int NativeFile::ReadOn(char* buffer, std::size_t size, std::size_t& got)
{
    got = 0;
    if (!IsOpen())
        return EInOutError::FileNotOpen;
    for (;;) {
        const ssize_t n = ::read(static_cast<int>(handle_), buffer, size);
        if (n >= 0) {
            got = static_cast<std::size_t>(n);
            return 0;
        }
        if (errno != EINTR)
            return codeFor(errno);
    }
}

int NativeFile::Tell(std::uint64_t& offset)
{
    if (!IsOpen())
        return EInOutError::FileNotOpen;
    const off_t at = ::lseek(static_cast<int>(handle_), 0, SEEK_CUR);
    if (at < 0)
        return codeFor(errno);
    offset = static_cast<std::uint64_t>(at);
    return 0;
}

int NativeFile::Seek(std::uint64_t offset)
{
    if (!IsOpen())
        return EInOutError::FileNotOpen;
    if (::lseek(static_cast<int>(handle_), static_cast<off_t>(offset), SEEK_SET) < 0)
        return codeFor(errno);
    return 0;
}

int NativeFile::Size(std::uint64_t& size)
{
    if (!IsOpen())
        return EInOutError::FileNotOpen;
    struct stat info {};
    if (::fstat(static_cast<int>(handle_), &info) != 0)
        return codeFor(errno);
    size = static_cast<std::uint64_t>(info.st_size);
    return 0;
}

int NativeFile::Close()
{
    if (!IsOpen())
        return EInOutError::FileNotOpen;
    const int unchanged = Unchanged();
    const int fd = static_cast<int>(handle_);
    handle_ = Closed;
    // The descriptor is gone even when close reports an error; never retry.
    const int closed = ::close(fd) == 0 || errno == EINTR ? 0 : codeFor(errno);
    return unchanged != 0 ? unchanged : closed;
}

// Any write moves the change time, which no writer can set back; it is
// how a writer that got past the lease (or found none to wait for) shows.
int NativeFile::Unchanged()
{
    struct stat info {};
    if (::fstat(static_cast<int>(handle_), &info) != 0)
        return codeFor(errno);
    return versionOf(info) == opened_ ? 0 : EInOutError::SharingViolation;
}
