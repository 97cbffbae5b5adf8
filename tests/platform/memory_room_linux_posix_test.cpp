// The limits on memory read from a scratch copy of the files the kernel
// shows: each row writes its own /proc and /sys.

#include "platform/memory_room_linux.h"
#include "platform/memory_room.h"

#include "row_name.h"
#include "scratch_dir.h"

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Builds small trees of kernel files under a scratch directory and checks the room that
// MemoryRoomLinux::Under works out from each. A row is a list of paths and texts, mostly laid over
// the files of one common machine, with the least room left by its limits as the expected answer.
// The last test leaves the scratch files aside: it lowers this process's own data limit and reads
// the real root. Kept 64 bits wide, so that products such as 9 * 1024 * MiB do not overflow an
// int.
constexpr std::uint64_t MiB = 1 << 20;

struct RoomCase {
    const char* name;
    // Path and text of each file, written in this order. Paths must not start with a slash:
    // joining an absolute path to the scratch directory would drop the directory and aim at the
    // real /proc or /sys.
    std::vector<std::pair<std::string, std::string>> files;
    std::uint64_t room;
};

// Lets GoogleTest print a row by its name instead of dumping the bytes of the struct.
std::ostream& operator<<(std::ostream& out, const RoomCase& row)
{
    return out << row.name;
}

// Room here is MemAvailable plus SwapFree: 8388608 kB + 1048576 kB = 8 GiB + 1 GiB. MemFree and
// SwapTotal hold other amounts, so reading the wrong line changes the sum.
const std::string Meminfo = "MemTotal:       24683500 kB\nMemFree:        21026244 kB\n"
                            "MemAvailable:    8388608 kB\nSwapTotal:       2097152 kB\nSwapFree:        1048576 kB\n";
// The stack limit is a finite 8 MiB on purpose of contrast with the rest: the plain machine row
// expects 9 GiB, so this line must not count as a limit.
const std::string LimitsHead = "Limit                     Soft Limit           Hard Limit           Units     \n"
                               "Max data size             unlimited            unlimited            bytes     \n"
                               "Max stack size            8388608              unlimited            bytes     \n";
const std::string Limits = LimitsHead + "Max address space         unlimited            unlimited            bytes     \n";
// VmSize is 256 MiB, taken off an address space limit, and VmData is 64 MiB, taken off a data
// limit. VmPeak differs from VmSize, so a mix-up of the two shows in the result.
const std::string Status = "Name:\tnamelist\nVmPeak:\t  300000 kB\nVmSize:\t  262144 kB\nVmData:\t   65536 kB\n";
const std::string Machine = std::to_string((8 + 1) * 1024 * MiB);

// The memory controller has a version 1 mount of its own beside a cgroup2 mount. With V1Groups,
// the group's files are at the mount point plus its path, /sys/fs/cgroup/memory/app/test; the rows
// put no limit under unified.
const std::string HybridMounts = "31 22 0:28 / /sys/fs/cgroup rw,relatime - tmpfs tmpfs rw,mode=755\n"
                                 "32 31 0:29 / /sys/fs/cgroup/cpu rw,relatime - cgroup cgroup rw,cpu\n"
                                 "35 31 0:32 / /sys/fs/cgroup/memory rw,relatime - cgroup cgroup rw,memory\n"
                                 "41 31 0:38 / /sys/fs/cgroup/unified rw,relatime - cgroup2 cgroup2 rw\n";
const std::string V1Groups = "4:memory:/app/test\n1:cpu:/\n0::/\n";
// The optional field shared:9 stands before the lone dash and is absent from the other mount
// lines, so the file system type has to be found from the dash and not by a fixed column.
const std::string V2Mounts = "26 23 0:23 / /sys/fs/cgroup rw,nosuid shared:9 - cgroup2 cgroup2 rw,nsdelegate\n";
const std::string V2Groups = "0::/user.slice/app.scope\n";

std::string bytes(std::uint64_t value)
{
    return std::to_string(value) + "\n";
}

// Defined above roomCases because with() copies it while that table is being initialized, and
// objects in one source file are initialized in the order they are defined.
const std::vector<std::pair<std::string, std::string>> machine {
    {"proc/meminfo", Meminfo}, {"proc/self/limits", Limits}, {"proc/self/status", Status}};

// Puts the machine's files first and the row's own after them. Where both name the same path, such
// as proc/self/limits, the row's text is written last and replaces the machine's.
std::vector<std::pair<std::string, std::string>> with(std::vector<std::pair<std::string, std::string>> more)
{
    more.insert(more.begin(), machine.begin(), machine.end());
    return more;
}

// Keeps the data and stack lines in place and adds the one given, which must bring its own line
// break.
std::string limitsWith(const std::string& line)
{
    return LimitsHead + line;
}

// Expected rooms are spelled as limit less usage, so the sums can be followed. In the first
// version 1 row, 512 - 300 MiB leaves 212, and the 100 and 50 MiB of total_inactive_file and
// total_active_file come back as reclaimable cache: 362 MiB. In the ancestor row the child leaves
// 412 MiB but its parent only 256 - 200 = 56, and the least wins. Usage above a limit gives 0 and
// must not wrap round to a huge unsigned number.
const RoomCase roomCases[] = {
    {"NothingReadableIsNoLimit", {}, MemoryRoom::Unlimited},
    {"MachineIsAvailablePlusSwapFree", machine, (8 + 1) * 1024 * MiB},
    {"MachineWithoutMemAvailableIsNoLimit", {{"proc/meminfo", "MemTotal: 1024 kB\nMemFree: 512 kB\n"}},
        MemoryRoom::Unlimited},
    {"AddressSpaceLessItsSize",
        with({{"proc/self/limits", limitsWith("Max address space         1073741824           unlimited            bytes\n")}}),
        1024 * MiB - 256 * MiB},
    {"DataLessItsData",
        with({{"proc/self/limits", "Max data size             536870912            1073741824           bytes\n"}}),
        512 * MiB - 64 * MiB},
    {"AddressSpaceUsedUpIsNoRoom",
        with({{"proc/self/limits", "Max address space         104857600            unlimited            bytes\n"}}), 0},
    {"V1GroupLimitLessItsUsageButNotItsFileCache",
        with({{"proc/self/mountinfo", HybridMounts}, {"proc/self/cgroup", V1Groups},
            {"sys/fs/cgroup/memory/app/test/memory.limit_in_bytes", bytes(512 * MiB)},
            {"sys/fs/cgroup/memory/app/test/memory.usage_in_bytes", bytes(300 * MiB)},
            {"sys/fs/cgroup/memory/app/test/memory.stat",
                "cache 1\nactive_file 5\ninactive_file 7\ntotal_rss 1\ntotal_inactive_file 104857600\n"
                "total_active_file 52428800\n"}}),
        512 * MiB - 300 * MiB + 150 * MiB},
    {"V1AncestorTighterThanItsChild",
        with({{"proc/self/mountinfo", HybridMounts}, {"proc/self/cgroup", V1Groups},
            {"sys/fs/cgroup/memory/app/test/memory.limit_in_bytes", bytes(512 * MiB)},
            {"sys/fs/cgroup/memory/app/test/memory.usage_in_bytes", bytes(100 * MiB)},
            {"sys/fs/cgroup/memory/app/memory.limit_in_bytes", bytes(256 * MiB)},
            {"sys/fs/cgroup/memory/app/memory.usage_in_bytes", bytes(200 * MiB)}}),
        56 * MiB},
    {"V1UnlimitedGroupsLeaveTheMachine",
        with({{"proc/self/mountinfo", HybridMounts}, {"proc/self/cgroup", V1Groups},
            {"sys/fs/cgroup/memory/app/test/memory.limit_in_bytes", "9223372036854771712\n"},
            {"sys/fs/cgroup/memory/app/test/memory.usage_in_bytes", bytes(100 * MiB)},
            {"sys/fs/cgroup/memory/memory.limit_in_bytes", "9223372036854771712\n"},
            {"sys/fs/cgroup/memory/memory.usage_in_bytes", bytes(4000 * MiB)}}),
        (8 + 1) * 1024 * MiB},
    {"V1GroupOverItsLimitIsNoRoom",
        with({{"proc/self/mountinfo", HybridMounts}, {"proc/self/cgroup", V1Groups},
            {"sys/fs/cgroup/memory/app/test/memory.limit_in_bytes", bytes(100 * MiB)},
            {"sys/fs/cgroup/memory/app/test/memory.usage_in_bytes", bytes(101 * MiB)}}),
        0},
    {"V2MaxLessCurrentButNotItsFileCache",
        with({{"proc/self/mountinfo", V2Mounts}, {"proc/self/cgroup", V2Groups},
            {"sys/fs/cgroup/user.slice/app.scope/memory.max", bytes(512 * MiB)},
            {"sys/fs/cgroup/user.slice/app.scope/memory.current", bytes(200 * MiB)},
            {"sys/fs/cgroup/user.slice/app.scope/memory.stat",
                "anon 1\nfile 999999999\nactive_anon 3\ninactive_file 20971520\nactive_file 10485760\n"}}),
        512 * MiB - 200 * MiB + 30 * MiB},
    {"V2SliceAboveTheScopeLimitsIt",
        with({{"proc/self/mountinfo", V2Mounts}, {"proc/self/cgroup", V2Groups},
            {"sys/fs/cgroup/user.slice/app.scope/memory.max", "max\n"},
            {"sys/fs/cgroup/user.slice/app.scope/memory.current", bytes(200 * MiB)},
            {"sys/fs/cgroup/user.slice/memory.max", bytes(1024 * MiB)},
            {"sys/fs/cgroup/user.slice/memory.current", bytes(900 * MiB)}}),
        124 * MiB},
    {"V2ContainerSeesItsOwnGroupAsTheMountsRoot",
        with({{"proc/self/mountinfo",
                  "700 600 0:30 /docker/abc /sys/fs/cgroup ro,nosuid - cgroup2 cgroup rw\n"},
            {"proc/self/cgroup", "0::/docker/abc\n"},
            {"sys/fs/cgroup/memory.max", bytes(256 * MiB)},
            {"sys/fs/cgroup/memory.current", bytes(56 * MiB)}}),
        200 * MiB},
    {"V2GroupOutsideTheMountIsNotGuessed",
        with({{"proc/self/mountinfo", "700 600 0:30 /docker/abc /sys/fs/cgroup ro - cgroup2 cgroup rw\n"},
            {"proc/self/cgroup", "0::/other\n"},
            {"sys/fs/cgroup/memory.max", bytes(256 * MiB)},
            {"sys/fs/cgroup/memory.current", bytes(56 * MiB)}}),
        (8 + 1) * 1024 * MiB},
    {"MountPointWithASpace",
        with({{"proc/self/mountinfo", "26 23 0:23 / /mnt/c\\040groups rw - cgroup2 cgroup2 rw\n"},
            {"proc/self/cgroup", "0::/a\n"},
            {"mnt/c groups/a/memory.max", bytes(300 * MiB)},
            {"mnt/c groups/a/memory.current", bytes(100 * MiB)}}),
        200 * MiB},
    {"V1MemoryAmongOtherControllers",
        with({{"proc/self/mountinfo", "35 31 0:32 / /cg/mc rw - cgroup cgroup rw,cpu,memory\n"},
            {"proc/self/cgroup", "3:cpu,memory:/a\n0::/\n"},
            {"cg/mc/a/memory.limit_in_bytes", bytes(400 * MiB)},
            {"cg/mc/a/memory.usage_in_bytes", bytes(100 * MiB)}}),
        300 * MiB},
    {"TheLeastOfEveryLimit",
        with({{"proc/self/limits", "Max address space         1073741824           unlimited            bytes\n"},
            {"proc/self/mountinfo", V2Mounts}, {"proc/self/cgroup", V2Groups},
            {"sys/fs/cgroup/user.slice/app.scope/memory.max", bytes(2048 * MiB)},
            {"sys/fs/cgroup/user.slice/app.scope/memory.current", bytes(200 * MiB)}}),
        1024 * MiB - 256 * MiB},
};

} // namespace

class MemoryRoomLinuxCases : public ::testing::TestWithParam<RoomCase> {
};

TEST_P(MemoryRoomLinuxCases, AreTheLeastRoomAnyLimitLeaves)
{
    ScratchDir dir;
    for (const auto& [path, text] : GetParam().files) {
        fs::create_directories((dir.path() / path).parent_path());
        // Opening truncates, which lets a later entry replace an earlier one. The temporary stream
        // closes at the end of the statement, so the text is on file before Under reads it.
        std::ofstream(dir.path() / path, std::ios::binary) << text;
    }
    EXPECT_EQ(MemoryRoomLinux::Under(dir.path()), GetParam().room);
}

INSTANTIATE_TEST_SUITE_P(Files, MemoryRoomLinuxCases, ::testing::ValuesIn(roomCases), RowName());

namespace {

// Scans /proc/self/status word by word for VmData: and turns its kB figure into bytes. Gives 0 if
// the file cannot be read or has no such entry.
std::uint64_t dataBytes()
{
    std::ifstream status("/proc/self/status");
    for (std::string key; status >> key;)
        if (key == "VmData:") {
            std::uint64_t kib = 0;
            status >> kib;
            return kib * 1024;
        }
    return 0;
}

} // namespace

// The running system's files, read through the same code: a limit on data
// set here must show, less what the process holds already.
TEST(MemoryRoomLinux, OfThisProcessShowsALimitSetOnIt)
{
    rlimit previous {};
    ASSERT_EQ(::getrlimit(RLIMIT_DATA, &previous), 0);
    const std::uint64_t used = dataBytes();
    // A count of 0 would put the cap at a bare 100 MiB, perhaps below what the process already
    // holds.
    ASSERT_GT(used, 0u);
    // Copied so that the hard limit stays as it was; only the soft one is lowered, and it can
    // therefore be raised again without privileges.
    rlimit cap = previous;
    cap.rlim_cur = static_cast<rlim_t>(used + 100 * MiB);
    ASSERT_EQ(::setrlimit(RLIMIT_DATA, &cap), 0);
    // Everything up to the restoring call runs under the cap, so results are only stored here. An
    // ASSERT that failed in between would return with the limit still lowered for the tests that
    // follow.
    const std::uint64_t room = MemoryRoomLinux::Under("/");
    const std::uint64_t viaRoom = MemoryRoom::Available();
    // 100 MiB less the margin: a reservation of 20 MiB fits, 50 does not.
    const bool fits = MemoryRoom::Fits(20 * MiB, viaRoom);
    const bool tooLarge = !MemoryRoom::Fits(50 * MiB, viaRoom);
    ::setrlimit(RLIMIT_DATA, &previous);
    // Reading the files takes a little memory of its own.
    EXPECT_LE(room, 100 * MiB);
    // Allows just under 4 MiB for what the process takes between counting its data and reading the
    // files. As the least limit wins, this also needs the machine and its groups to have more than
    // 96 MiB left.
    EXPECT_GT(room, 96 * MiB);
    EXPECT_LE(viaRoom, 100 * MiB);
    EXPECT_GT(viaRoom, 96 * MiB);
    EXPECT_TRUE(fits);
    EXPECT_TRUE(tooLarge);
}
