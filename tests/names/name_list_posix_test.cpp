// Failures only a POSIX system can stage: FIFOs, sockets, symlinks, leases,
// permissions that root must shed, limits on memory.

#include "names/name_list.h"
#include "platform/exception.h"
#include "platform/in_out_error.h"

#include "in_child.h"
#include "name_list_fixture.h"
#include "open_handles.h"
#include "row_name.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

namespace fs = std::filesystem;

// ---------------------------------------------------------------------------
// Failures of the file steps.

TEST_P(OpenFailures, RaiseTheirCodeAndLeaveTheListEmpty)
{
    expectFailureLeavesTheListEmpty();
}

namespace {

void nothing(const ScratchDir&) { }

void folder(const ScratchDir& dir)
{
    fs::create_directory(dir.path() / TNameList::FileName);
}

void fifo(const ScratchDir& dir)
{
    ASSERT_EQ(::mkfifo((dir.path() / TNameList::FileName).c_str(), 0644), 0);
}

void socketFile(const ScratchDir& dir)
{
    // The socket only needs to exist as a file; closing it leaves the node.
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    sockaddr_un address {};
    address.sun_family = AF_UNIX;
    const std::string path = (dir.path() / TNameList::FileName).string();
    ASSERT_LT(path.size(), sizeof address.sun_path);
    path.copy(address.sun_path, path.size());
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ::close(fd);
}

void linkTo(const ScratchDir& dir, const fs::path& target)
{
    fs::create_symlink(target, dir.path() / TNameList::FileName);
}

void symlinkLoop(const ScratchDir& dir)
{
    linkTo(dir, TNameList::FileName);
}

void danglingSymlink(const ScratchDir& dir)
{
    linkTo(dir, "nowhere.txt");
}

void endlessDevice(const ScratchDir& dir)
{
    linkTo(dir, "/dev/zero");
}

} // namespace

INSTANTIATE_TEST_SUITE_P(NamesFile, OpenFailures,
    ::testing::Values(
        OpenFailureCase{"Missing", nothing, 2, "File not found"},
        OpenFailureCase{"DanglingSymlink", danglingSymlink, 2, "File not found"},
        OpenFailureCase{"SymlinkLoop", symlinkLoop, 3, "Invalid filename"},
        OpenFailureCase{"Folder", folder, 5, "File access denied"},
        OpenFailureCase{"FifoWithoutWriterDoesNotBlock", fifo, 5, "File access denied"},
        OpenFailureCase{"Socket", socketFile, 5, "File access denied"},
        OpenFailureCase{"EndlessDevice", endlessDevice, 5, "File access denied"}),
    RowName());

namespace {

// Leases need a file system that has them and a caller who owns the file
// (or may take leases); where there are none the check cannot answer.
bool leasesWork(const fs::path& file)
{
    const int fd = ::open(file.c_str(), O_RDONLY);
    const bool works = fd >= 0 && ::fcntl(fd, F_SETLEASE, F_RDLCK) == 0;
    if (works)
        ::fcntl(fd, F_SETLEASE, F_UNLCK);
    if (fd >= 0)
        ::close(fd);
    return works;
}

} // namespace

TEST_F(NameListTest, FileHeldOpenForWritingIsASharingViolation)
{
    write("Ann\n");
    if (!leasesWork(dir.path() / TNameList::FileName))
        GTEST_SKIP() << "no read leases on " << dir.path() << ": writers cannot be detected here";
    // The kernel answers for any open writer; one in this process is as
    // good as one in another program.
    std::ofstream writer(dir.path() / TNameList::FileName, std::ios::app);
    ASSERT_TRUE(writer.is_open());
    expectLoadFails(32, "I/O error 32");
    writer.close();
    read();
    EXPECT_EQ(list.counted(), std::vector<std::string>{"Ann"});
}

namespace {

// Another process that runs step over and over, as fast as it can, until
// it is dropped (or this process ends).
class BackgroundWriter {
public:
    explicit BackgroundWriter(const std::function<void()>& step)
        : pid_(::fork())
    {
        if (pid_ < 0)
            throw std::runtime_error("cannot start the writer");
        if (pid_ == 0) {
            ::prctl(PR_SET_PDEATHSIG, SIGKILL);
            for (;;)
                step();
        }
    }
    ~BackgroundWriter()
    {
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
    }
    BackgroundWriter(const BackgroundWriter&) = delete;
    BackgroundWriter& operator=(const BackgroundWriter&) = delete;

private:
    pid_t pid_;
};

// Opens the file for writing and closes it again.
BackgroundWriter loopingWriter(const fs::path& file)
{
    return BackgroundWriter([file] { ::close(::open(file.c_str(), O_WRONLY | O_CLOEXEC)); });
}

} // namespace

TEST_F(NameListTest, AWriterArrivingDuringTheCheckNeverEndsTheProcess)
{
    write("Ann\n");
    if (!leasesWork(dir.path() / TNameList::FileName))
        GTEST_SKIP() << "no read leases on " << dir.path() << ": nothing to break";
    const BackgroundWriter writer = loopingWriter(dir.path() / TNameList::FileName);
    // The reader runs in a child of its own, so that a lethal signal shows
    // as the way it ended rather than as the end of this test program.
    const int ended = inChild([this] {
        for (int i = 0; i < 3000; ++i) {
            try {
                read();
                if (list.counted() != std::vector<std::string>{"Ann"})
                    return 101;
            } catch (const EInOutError& e) {
                if (e.ErrorCode != 32)
                    return 102;
            }
        }
        return 0;
    });
    EXPECT_EQ(ended, 0) << "101: wrong names, 102: another error, above 128: killed by signal " << ended - 128;
}

namespace {

// Rewrites the first and the last line of the file, from one version to
// the other and back. Each rewrite opens the file, writes both lines and
// closes it again, so the file itself is only ever one version.
BackgroundWriter rewritingWriter(const fs::path& file, std::uint64_t lastLineAt)
{
    return BackgroundWriter([file, lastLineAt, fresh = true]() mutable {
        const int fd = ::open(file.c_str(), O_WRONLY | O_CLOEXEC);
        if (fd < 0)
            ::_exit(1);
        const char* version = fresh ? "new" : "old";
        ::pwrite(fd, version, 3, 0);
        ::pwrite(fd, version, 3, static_cast<off_t>(lastLineAt));
        ::close(fd);
        fresh = !fresh;
        // A breath between rewrites, so that a load finds the file closed
        // now and then, however slow this build makes the writer.
        ::usleep(100);
    });
}

} // namespace

TEST_F(NameListTest, AWriterDuringTheLoadNeverLeavesTwoVersionsInTheList)
{
    // A long middle line keeps each load busy while the writer runs.
    const std::string middle(4 << 20, 'x');
    write("old-head\n" + middle + "\nold-tail\n");
    if (!leasesWork(dir.path() / TNameList::FileName))
        GTEST_SKIP() << "no read leases on " << dir.path() << ": writers cannot be held off here";
    const BackgroundWriter writer = rewritingWriter(dir.path() / TNameList::FileName, 9 + middle.size() + 1);

    int loaded = 0;
    // Until enough loads got through to have seen a writer at work during
    // them, or a bound on the tries.
    for (int i = 0; i < 20000 && loaded < 20; ++i) {
        try {
            read();
        } catch (const EInOutError& e) {
            ASSERT_EQ(e.ErrorCode, 32) << e.Message();
            ASSERT_EQ(list.iCount, 0) << "a refused load keeps none of what it read";
            continue;
        }
        ASSERT_EQ(list.iCount, 3);
        const std::string head = list.arrNames[1], tail = list.arrNames[3];
        ASSERT_EQ(head.substr(3), "-head");
        ASSERT_EQ(tail.substr(3), "-tail");
        ASSERT_EQ(head.substr(0, 3), tail.substr(0, 3)) << "load " << i << " mixes two versions of the file";
        ++loaded;
    }
    EXPECT_GT(loaded, 0) << "the writer never let a load through";
}

TEST_F(NameListTest, AFileHeldByAWriteLeaseIsASharingViolation)
{
    write("Ann\n");
    if (!leasesWork(dir.path() / TNameList::FileName))
        GTEST_SKIP() << "no leases on " << dir.path();
    // A file server holds a write lease on a file its clients write; the
    // load does not wait for it to be given back.
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t holder = ::fork();
    ASSERT_GE(holder, 0);
    if (holder == 0) {
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        ::signal(SIGIO, SIG_IGN);
        const int fd = ::open(TNameList::FileName, O_RDONLY | O_CLOEXEC);
        const char held = fd >= 0 && ::fcntl(fd, F_SETLEASE, F_WRLCK) == 0 ? 'y' : 'n';
        ::write(ready[1], &held, 1);
        ::pause();
        ::_exit(0);
    }
    ::close(ready[1]);
    char held = 'n';
    ASSERT_EQ(::read(ready[0], &held, 1), 1);
    ::close(ready[0]);
    if (held == 'y')
        expectLoadFails(32, "I/O error 32");
    ::kill(holder, SIGKILL);
    ::waitpid(holder, nullptr, 0);
    if (held != 'y')
        GTEST_SKIP() << "no write lease could be taken here";
    read();
    EXPECT_EQ(list.counted(), std::vector<std::string>{"Ann"});
}

TEST_F(NameListTest, AWriterOfAFileWeDoNotOwnIsASharingViolation)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root to give the file to another user";
    // Root's file, writable by all; the reader is an ordinary user who may
    // take no lease on it, and whose own writer must still be found.
    write("Ann\n");
    fs::permissions(dir.path() / TNameList::FileName, fs::perms::all);
    const int ended = inChild([this] {
        if (::setgid(65534) != 0 || ::setuid(65534) != 0)
            return 100;
        try {
            read();
        } catch (const EInOutError&) {
            return 101;
        }
        const int fd = ::open(TNameList::FileName, O_WRONLY | O_CLOEXEC);
        if (fd < 0)
            return 100;
        try {
            read();
        } catch (const EInOutError& e) {
            return e.ErrorCode == 32 && list.iCount == 0 ? 0 : 102;
        }
        return 103;
    });
    EXPECT_EQ(ended, 0) << "100: could not become another user, 101: no writer yet but the load failed, "
                           "102: wrong error, 103: the writer was missed";
}

namespace {

// Cuts the file to its first size, then makes it as large as before with
// zeros: each step changes the file at once, so that it is only ever one
// of the two. Each stays a few loads' time, so that loads find either now
// and then, and others are cut short.
BackgroundWriter cuttingWriter(const fs::path& file, off_t cut, off_t grown)
{
    return BackgroundWriter([file, cut, grown] {
        const int fd = ::open(file.c_str(), O_WRONLY | O_CLOEXEC);
        for (const off_t size : {cut, grown}) {
            if (fd < 0 || ::ftruncate(fd, size) != 0)
                ::_exit(1);
            ::usleep(5000);
        }
        ::close(fd);
    });
}

} // namespace

TEST_F(NameListTest, AFileCutShortAndGrownUnderTheLoadGivesOneOfItsVersionsOrSaysSo)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root: the reader must be a user who may take no lease that would hold the writer off";
    // Long lines, read straight into their names while the file is cut
    // under them: the read comes up short, where a mapped file would have
    // raised SIGBUS.
    const std::string cut = std::string(3 << 20, 'a') + "\n";
    const off_t grown = static_cast<off_t>(cut.size()) + (6 << 20);
    write(cut);
    fs::resize_file(dir.path() / TNameList::FileName, static_cast<std::uintmax_t>(grown));
    fs::permissions(dir.path(), fs::perms::all, fs::perm_options::add);
    fs::permissions(dir.path() / TNameList::FileName, fs::perms::all);
    const std::vector<std::string> versions[] = {{cut.substr(0, cut.size() - 1)},
        {cut.substr(0, cut.size() - 1), std::string(6 << 20, '\0')}};
    const BackgroundWriter writer = cuttingWriter(dir.path() / TNameList::FileName, static_cast<off_t>(cut.size()), grown);
    const int ended = inChild([&] {
        if (::setgid(65534) != 0 || ::setuid(65534) != 0)
            return 100;
        for (int loaded = 0, i = 0; i < 2000 && loaded < 20; ++i) {
            try {
                read();
            } catch (const EInOutError& e) {
                if (e.ErrorCode != 32 || list.iCount != 0)
                    return 102;
                continue;
            }
            if (list.counted() != versions[0] && list.counted() != versions[1])
                return 101;
            ++loaded;
        }
        return 0;
    });
    EXPECT_EQ(ended, 0) << "100: could not become another user, 101: names of no version, 102: another error, "
                           "above 128: killed by signal "
                        << ended - 128;
}

TEST_F(NameListTest, UnreadableFileIsAccessDenied)
{
    write("Ann\n");
    fs::permissions(dir.path(), fs::perms::all, fs::perm_options::add);
    fs::permissions(dir.path() / TNameList::FileName, fs::perms::none);
    if (::geteuid() != 0) {
        expectLoadFails(5, "File access denied");
        return;
    }
    // Root reads anything: try it as an ordinary user, in a child process.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (::setgid(65534) != 0 || ::setuid(65534) != 0)
            ::_exit(100);
        try {
            read();
        } catch (const EInOutError& e) {
            ::_exit(e.ErrorCode == 5 && e.Message() == "File access denied" && list.iCount == 0 ? 0 : 101);
        }
        ::_exit(102);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_NE(WEXITSTATUS(status), 100) << "could not drop privileges";
    EXPECT_EQ(WEXITSTATUS(status), 0) << "101: wrong error, 102: no error";
}

// ---------------------------------------------------------------------------
// A name larger than the memory the process may have.

#if defined(__SANITIZE_ADDRESS__)
#define NAMELIST_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define NAMELIST_ADDRESS_SANITIZER 1
#endif
#endif

namespace {

// The number after name at the start of a line of one of this process's
// files in /proc; 0 where there is none.
std::uint64_t procField(const char* file, const std::string& name)
{
    std::ifstream in(std::string("/proc/self/") + file);
    for (std::string line; std::getline(in, line);)
        if (line.rfind(name, 0) == 0)
            return std::stoull(line.substr(name.size()));
    return 0;
}

long addressSpaceKiB()
{
    return static_cast<long>(procField("status", "VmSize:"));
}

// Bytes this process has read from files so far.
std::uint64_t bytesRead()
{
    return procField("io", "rchar:");
}

// Runs load in a child process whose address space may grow by roomMiB
// more, and answers the code it exits with: 100 where the limit could not
// be set, -1 where the child did not exit (it crashed), -2 where there was
// no child.
int exitCodeWithAddressSpaceRoom(long roomMiB, const std::function<int()>& load)
{
    const pid_t child = ::fork();
    if (child < 0)
        return -2;
    if (child == 0) {
        const rlim_t limit = static_cast<rlim_t>(addressSpaceKiB() + roomMiB * 1024) * 1024;
        const rlimit cap {limit, limit};
        ::_exit(::setrlimit(RLIMIT_AS, &cap) == 0 ? load() : 100);
    }
    int status = 0;
    if (::waitpid(child, &status, 0) != child || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}

} // namespace

TEST_F(NameListTest, ANameTooLargeForMemoryIsAClearErrorNotACrash)
{
#ifdef NAMELIST_ADDRESS_SANITIZER
    GTEST_SKIP() << "AddressSanitizer reserves more address space than the limit here allows";
#endif
    // 256 MiB of NUL bytes, one line: sparse, so it costs no disk.
    write("");
    fs::resize_file(dir.path() / TNameList::FileName, 256u << 20);

    const int code = exitCodeWithAddressSpaceRoom(64, [&] {
        try {
            read();
        } catch (const Exception& e) {
            const bool clear = e.Message() == "Out of memory: a line of Names.txt is too long";
            return clear && list.iCount == 1 && !list.tNames.IsOpen() ? 0 : 101;
        } catch (...) {
            return 102;
        }
        return 103;
    });
    EXPECT_EQ(code, 0) << "-1: the load crashed, 101: wrong message or state, 102: other exception, 103: no error";
}

// Two long lines that fit the memory left, where a guess at the first one's
// size, the rest of the file, would not: both load all the same.
TEST_F(NameListTest, LongLinesThatFitLoadWhereAGuessAtTheirSizeWouldNot)
{
#ifdef NAMELIST_ADDRESS_SANITIZER
    GTEST_SKIP() << "AddressSanitizer reserves more address space than the limit here allows";
#endif
    const std::string name(std::size_t{40} << 20, 'n');
    write(name + "\n" + name + "\n");

    // Room for both after the margin, not for twice the rest of the file.
    const int code = exitCodeWithAddressSpaceRoom(200, [&] {
        try {
            read();
        } catch (...) {
            return 101;
        }
        return list.iCount == 2 && list.arrNames[1] == name && list.arrNames[2] == name ? 0 : 102;
    });
    EXPECT_EQ(code, 0) << "-1: the load crashed, 101: an error, 102: wrong names";
}

// A line far larger than the memory left is refused once it has run past
// what could fit, not read to its end first.
TEST_F(NameListTest, ALineFarTooLargeForMemoryIsRefusedWithoutReadingItWhole)
{
#ifdef NAMELIST_ADDRESS_SANITIZER
    GTEST_SKIP() << "AddressSanitizer reserves more address space than the limit here allows";
#endif
    // 64 GiB of NUL bytes, sparse.
    write("");
    fs::resize_file(dir.path() / TNameList::FileName, std::uintmax_t {64} << 30);

    const int code = exitCodeWithAddressSpaceRoom(200, [&] {
        const std::uint64_t before = bytesRead();
        try {
            read();
        } catch (const Exception& e) {
            if (e.Message() != "Out of memory: a line of Names.txt is too long")
                return 101;
            return bytesRead() - before < (std::uint64_t {1} << 30) ? 0 : 102;
        }
        return 103;
    });
    EXPECT_EQ(code, 0) << "-1: the load crashed, 101: another error, 102: a gigabyte or more read, 103: no error";
}
