#include "startup_output.h"

#include <cstdio>
#include <cstdlib>

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

namespace {

// An unnamed file in the folder for temporary files, TMPDIR's or /tmp;
// where neither takes one (full, read-only), one in memory: the display's
// reason for turning the program away must be caught whatever the disk.
int unnamedFile()
{
    const char* folder = std::getenv("TMPDIR");
    for (const char* in : {folder && *folder ? folder : nullptr, "/tmp"}) {
        if (!in)
            continue;
        const int fd = ::open(in, O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
        if (fd >= 0)
            return fd;
    }
    return ::memfd_create("startup-output", MFD_CLOEXEC);
}

std::string contentsOf(int fd)
{
    std::string text;
    char buffer[4096];
    off_t at = 0;
    for (;;) {
        const ssize_t got = ::pread(fd, buffer, sizeof buffer, at);
        if (got <= 0)
            return text;
        text.append(buffer, static_cast<std::size_t>(got));
        at += got;
    }
}

void writeAll(int fd, const std::string& text)
{
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t wrote = ::write(fd, text.data() + done, text.size() - done);
        if (wrote <= 0)
            return;
        done += static_cast<std::size_t>(wrote);
    }
}

} // namespace

StartupOutput::StartupOutput()
{
    saved_ = ::fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 0);
    if (saved_ < 0)
        return;
    held_ = unnamedFile();
    if (held_ < 0 || ::dup2(held_, STDERR_FILENO) < 0) {
        Release();
        return;
    }
}

StartupOutput::~StartupOutput()
{
    writeAll(STDERR_FILENO, Release());
}

std::string StartupOutput::Release()
{
    std::string held;
    if (saved_ >= 0) {
        std::fflush(stderr);
        ::dup2(saved_, STDERR_FILENO);
        ::close(saved_);
        saved_ = -1;
    }
    if (held_ >= 0) {
        held = contentsOf(held_);
        ::close(held_);
        held_ = -1;
    }
    return held;
}
