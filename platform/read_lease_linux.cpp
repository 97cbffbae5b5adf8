#include "platform/read_lease.h"

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// A writer that opens the file while we hold a lease breaks it, and the
// kernel says so with SIGIO, whose default action ends the process. The
// writer waits for our close anyway; nothing here wants the signal, so it
// is ignored, unless someone installed a handler of their own.
void ignoreLeaseBreaks()
{
    static const bool ignored = [] {
        struct sigaction current {};
        if (::sigaction(SIGIO, nullptr, &current) != 0 || current.sa_handler != SIG_DFL)
            return false;
        struct sigaction ignore {};
        ignore.sa_handler = SIG_IGN;
        ::sigemptyset(&ignore.sa_mask);
        return ::sigaction(SIGIO, &ignore, nullptr) == 0;
    }();
    (void)ignored;
}

bool isNumber(const char* text)
{
    if (!*text)
        return false;
    for (; *text; ++text)
        if (*text < '0' || *text > '9')
            return false;
    return true;
}

// What the kernel says of one open descriptor. Read from its fdinfo rather
// than by a stat through it, which could wait on a hung file system.
struct Descriptor {
    unsigned long mountId = 0;
    unsigned long inode = 0;
    int accessMode = -1;

    bool sameFile(const Descriptor& other) const
    {
        return inode != 0 && mountId == other.mountId && inode == other.inode;
    }
    bool writes() const { return accessMode == O_WRONLY || accessMode == O_RDWR; }
};

unsigned long field(const char* text, const char* name, int base)
{
    const char* at = std::strstr(text, name);
    return at ? std::strtoul(at + std::strlen(name), nullptr, base) : 0;
}

bool describe(int fdinfoDir, const char* fd, Descriptor& described)
{
    const int info = ::openat(fdinfoDir, fd, O_RDONLY | O_CLOEXEC);
    if (info < 0)
        return false;
    char text[1024];
    const ssize_t got = ::read(info, text, sizeof text - 1);
    ::close(info);
    if (got <= 0)
        return false;
    text[got] = '\0';
    described.mountId = field(text, "\nmnt_id:", 10);
    described.inode = field(text, "\nino:", 10);
    described.accessMode = static_cast<int>(field(text, "\nflags:", 8) & O_ACCMODE);
    return true;
}

// Whether found holds for an entry of folder named by a number: a process
// in /proc, a descriptor in its fdinfo. Takes the folder and closes it.
template <typename Found>
bool anyNumbered(DIR* folder, Found found)
{
    bool any = false;
    while (const dirent* entry = ::readdir(folder)) {
        if (isNumber(entry->d_name) && found(entry->d_name)) {
            any = true;
            break;
        }
    }
    ::closedir(folder);
    return any;
}

bool processWrites(int proc, const char* pid, const Descriptor& file)
{
    const int fdinfo = ::openat(proc, (std::string(pid) + "/fdinfo").c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fdinfo < 0)
        return false; // not ours to look at, or gone
    DIR* entries = ::fdopendir(fdinfo);
    if (!entries) {
        ::close(fdinfo);
        return false;
    }
    return anyNumbered(entries, [&](const char* fd) {
        Descriptor other;
        return describe(fdinfo, fd, other) && other.sameFile(file) && other.writes();
    });
}

// Without a lease the kernel will not tell us of writers, so look for one
// among the processes we may see: our own user's, or every one for root.
bool visibleWriter(int fd)
{
    Descriptor file;
    if (!describe(AT_FDCWD, ("/proc/self/fdinfo/" + std::to_string(fd)).c_str(), file))
        return false;
    DIR* processes = ::opendir("/proc");
    if (!processes)
        return false;
    const int proc = ::dirfd(processes);
    return anyNumbered(processes, [&](const char* pid) { return processWrites(proc, pid, file); });
}

} // namespace

// A read lease is refused while anyone has the file open for writing, and
// while we hold it a writer's open waits until we close the file (or until
// the kernel's lease-break time runs out, which the reader notices by the
// file's change time). A lease is refused outright on a file we do not own,
// or on a file system without leases; then we look for a writer ourselves.
bool TakeReadLease(int fd)
{
    ignoreLeaseBreaks();
    if (::fcntl(fd, F_SETLEASE, F_RDLCK) == 0)
        return true;
    return errno != EAGAIN && !visibleWriter(fd);
}
