#include "descriptor_limit.h"
#include "platform/gui/cannot_start.h"

#include <dirent.h>
#include <sys/resource.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <string>

namespace {

// The limit as the guard last left it: listing the descriptors held costs
// more than the rest of a Read, so it is done only when the limit is lower.
long settledLimit = 0;

// How many descriptors numbered below `below` are open, or -1 when they
// cannot be listed: listing takes a descriptor itself, and none is free.
long openBelow(long below)
{
    DIR* open = ::opendir("/proc/self/fd");
    if (!open)
        return -1;
    const int listing = ::dirfd(open);
    long count = 0;
    while (const dirent* entry = ::readdir(open)) {
        if (entry->d_name[0] == '.')
            continue;
        const long fd = std::strtol(entry->d_name, nullptr, 10);
        count += fd != listing && fd < below;
    }
    ::closedir(open);
    return count;
}

} // namespace

bool DescriptorLimit::RaiseTo(int count)
{
    rlimit limit {};
    if (::getrlimit(RLIMIT_NOFILE, &limit) != 0)
        return false;
    const auto wanted = static_cast<rlim_t>(count);
    if (limit.rlim_cur == RLIM_INFINITY || limit.rlim_cur >= wanted)
        return true;
    const bool enough = limit.rlim_max == RLIM_INFINITY || limit.rlim_max >= wanted;
    limit.rlim_cur = enough ? wanted : limit.rlim_max;
    return ::setrlimit(RLIMIT_NOFILE, &limit) == 0 && enough;
}

long DescriptorLimit::Current()
{
    rlimit limit {};
    if (::getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY || limit.rlim_cur > LONG_MAX)
        return LONG_MAX;
    return static_cast<long>(limit.rlim_cur);
}

int DescriptorLimit::Free()
{
    const long limit = Current();
    const long used = openBelow(limit);
    const long free = used < 0 ? 0 : limit - used;
    return free < 0 ? 0 : free > INT_MAX ? INT_MAX : static_cast<int>(free);
}

bool DescriptorLimit::KeepRaised()
{
    if (Current() >= settledLimit) {
        settledLimit = Current();
        return true;
    }
    // Unlisted, the descriptors held are at least as many as the limit.
    long held = openBelow(LONG_MAX);
    if (held < 0)
        held = Current();
    RaiseTo(static_cast<int>(std::clamp<long>(held + Headroom, WindowNeeds, INT_MAX)));
    settledLimit = Current();
    return settledLimit >= WindowNeeds;
}

void DescriptorLimit::TooLow()
{
    CannotStart("only " + std::to_string(Current()) + " files may be open at once (ulimit -n), and the window needs "
        + std::to_string(WindowNeeds));
}
