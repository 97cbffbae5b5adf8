#include "startup_output.h"

#include <cstdio>

#include <fcntl.h>
#include <unistd.h>

namespace {

int unnamedFile()
{
    std::FILE* file = std::tmpfile();
    if (!file)
        return -1;
    const int copy = ::fcntl(::fileno(file), F_DUPFD_CLOEXEC, 0);
    std::fclose(file);
    return copy;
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
