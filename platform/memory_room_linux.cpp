#include "platform/memory_room_linux.h"
#include "platform/memory_room.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace fs = std::filesystem;

namespace {

using Bytes = std::uint64_t;

std::optional<std::string> readFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<std::string_view> lines(std::string_view text)
{
    std::vector<std::string_view> result;
    while (!text.empty()) {
        const std::size_t end = std::min(text.find('\n'), text.size());
        result.push_back(text.substr(0, end));
        text.remove_prefix(std::min(end + 1, text.size()));
    }
    return result;
}

std::string_view trimmed(std::string_view text)
{
    const std::size_t begin = text.find_first_not_of(" \t\n");
    if (begin == std::string_view::npos)
        return {};
    return text.substr(begin, text.find_last_not_of(" \t\n") - begin + 1);
}

std::optional<Bytes> number(std::string_view text)
{
    text = trimmed(text);
    Bytes value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || text.empty())
        return std::nullopt;
    return value;
}

Bytes left(Bytes limit, Bytes used)
{
    return limit > used ? limit - used : 0;
}

// The value after "name" at the start of a line: "MemAvailable:  123 kB",
// "Max data size  unlimited  unlimited  bytes", "inactive_file 4096".
std::optional<std::string_view> field(std::string_view text, std::string_view name)
{
    for (std::string_view line : lines(text))
        if (line.starts_with(name))
            return trimmed(line.substr(name.size()));
    return std::nullopt;
}

std::optional<Bytes> kibField(std::string_view text, std::string_view name)
{
    const auto value = field(text, name);
    if (!value)
        return std::nullopt;
    const auto kib = number(value->substr(0, value->find(' ')));
    return kib ? std::optional<Bytes>(*kib * 1024) : std::nullopt;
}

Bytes statBytes(std::string_view stat, std::string_view name)
{
    const auto value = field(stat, std::string(name) + ' ');
    return value ? number(*value).value_or(0) : 0;
}

// The soft limits are what the kernel holds an allocation to; "unlimited"
// and a limit it cannot read are none.
Bytes limitRoom(const fs::path& root)
{
    const std::string limits = readFile(root / "proc/self/limits").value_or("");
    const std::string status = readFile(root / "proc/self/status").value_or("");
    struct Limit {
        std::string_view name;
        std::string_view used;
    };
    Bytes room = MemoryRoom::Unlimited;
    for (const Limit limit : {Limit {"Max address space", "VmSize:"}, Limit {"Max data size", "VmData:"}}) {
        const auto value = field(limits, limit.name);
        const auto soft = value ? number(value->substr(0, value->find(' '))) : std::nullopt;
        if (soft)
            room = std::min(room, left(*soft, kibField(status, limit.used).value_or(0)));
    }
    return room;
}

// Swap counts: the kernel ends a process only once it has nowhere left to
// put the pages, and those of a long name are the first it would swap out.
Bytes machineRoom(const fs::path& root)
{
    const std::string meminfo = readFile(root / "proc/meminfo").value_or("");
    const auto available = kibField(meminfo, "MemAvailable:");
    if (!available)
        return MemoryRoom::Unlimited;
    return *available + kibField(meminfo, "SwapFree:").value_or(0);
}

// mountinfo writes a space in a path as \040, as it does a tab, a line feed
// and a backslash.
bool octal(char c)
{
    return c >= '0' && c <= '7';
}

std::string unescaped(std::string_view text)
{
    std::string result;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' && i + 3 < text.size() && octal(text[i + 1]) && octal(text[i + 2]) && octal(text[i + 3])) {
            result += static_cast<char>((text[i + 1] - '0') * 64 + (text[i + 2] - '0') * 8 + (text[i + 3] - '0'));
            i += 3;
        } else {
            result += text[i];
        }
    }
    return result;
}

bool hasOption(std::string_view options, std::string_view wanted)
{
    std::istringstream list {std::string(options)};
    for (std::string option; std::getline(list, option, ',');)
        if (option == wanted)
            return true;
    return false;
}

struct GroupMount {
    std::string root; // the group mounted, in the hierarchy's own paths
    fs::path point;
    bool version2 = false;
};

// "36 25 0:32 / /sys/fs/cgroup/memory rw,relatime - cgroup cgroup rw,memory"
std::vector<GroupMount> memoryMounts(std::string_view mountinfo)
{
    std::vector<GroupMount> mounts;
    for (std::string_view line : lines(mountinfo)) {
        std::istringstream fields {std::string(line)};
        std::string skip, root, point, word, type, source, options;
        fields >> skip >> skip >> skip >> root >> point;
        while (fields >> word && word != "-") { }
        fields >> type >> source >> options;
        const bool version2 = type == "cgroup2";
        if (version2 || (type == "cgroup" && hasOption(options, "memory")))
            mounts.push_back({unescaped(root), unescaped(point), version2});
    }
    return mounts;
}

// "4:memory:/user/app" for version 1, "0::/user/app" for version 2.
std::optional<std::string> groupPath(std::string_view cgroups, bool version2)
{
    for (std::string_view line : lines(cgroups)) {
        const std::size_t first = line.find(':');
        const std::size_t second = line.find(':', first + 1);
        if (first == std::string_view::npos || second == std::string_view::npos)
            continue;
        const std::string_view id = line.substr(0, first);
        const std::string_view controllers = line.substr(first + 1, second - first - 1);
        const bool wanted = version2 ? id == "0" && controllers.empty() : hasOption(controllers, "memory");
        if (wanted)
            return std::string(line.substr(second + 1));
    }
    return std::nullopt;
}

// The folders from the mount's own group down to the process's: every one
// of them limits the process.
std::vector<fs::path> groupFolders(const fs::path& top, const std::string& mountRoot, const std::string& group)
{
    const std::string prefix = mountRoot == "/" ? "/" : mountRoot + "/";
    if (group != mountRoot && !group.starts_with(prefix))
        return {};
    std::vector<fs::path> folders {top};
    const fs::path below = group == mountRoot ? fs::path() : fs::path(group.substr(prefix.size()));
    for (const fs::path& part : below) {
        if (part == ".." || part.empty())
            return {};
        folders.push_back(folders.back() / part);
    }
    return folders;
}

// The file cache counts as free: the kernel drops clean pages of it before
// it ends anything, as it does the pages read from Names.txt itself.
Bytes groupRoom(const fs::path& folder, bool version2)
{
    const auto limit = readFile(folder / (version2 ? "memory.max" : "memory.limit_in_bytes"));
    const auto usage = readFile(folder / (version2 ? "memory.current" : "memory.usage_in_bytes"));
    if (!limit || !usage || !number(*limit) || !number(*usage))
        return MemoryRoom::Unlimited; // "max", or a group without the memory controller
    const std::string stat = readFile(folder / "memory.stat").value_or("");
    const Bytes cache = version2 ? statBytes(stat, "inactive_file") + statBytes(stat, "active_file")
                                 : statBytes(stat, "total_inactive_file") + statBytes(stat, "total_active_file");
    return left(*number(*limit), *number(*usage) - std::min(*number(*usage), cache));
}

Bytes groupsRoom(const fs::path& root)
{
    const std::string cgroups = readFile(root / "proc/self/cgroup").value_or("");
    Bytes room = MemoryRoom::Unlimited;
    for (const GroupMount& mount : memoryMounts(readFile(root / "proc/self/mountinfo").value_or(""))) {
        const auto group = groupPath(cgroups, mount.version2);
        if (!group)
            continue;
        for (const fs::path& folder : groupFolders(root / mount.point.relative_path(), mount.root, *group))
            room = std::min(room, groupRoom(folder, mount.version2));
    }
    return room;
}

} // namespace

std::uint64_t MemoryRoomLinux::Under(const std::filesystem::path& root)
{
    return std::min({limitRoom(root), machineRoom(root), groupsRoom(root)});
}

std::uint64_t MemoryRoom::Available()
{
    return MemoryRoomLinux::Under("/");
}
