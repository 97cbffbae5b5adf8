#include "address_space.h"
#include "platform/gui/cannot_start.h"

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <string>

namespace {

constexpr long long MiB = 1 << 20;

// The soft limit of resource in bytes; LLONG_MAX where there is none.
long long limitOf(int resource)
{
    rlimit limit {};
    if (::getrlimit(resource, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY || limit.rlim_cur > LLONG_MAX)
        return LLONG_MAX;
    return static_cast<long long>(limit.rlim_cur);
}

// The address space and the data the process holds now, as the limits
// count them: the first and sixth figures of /proc/self/statm, in pages.
bool heldNow(long long& addressSpace, long long& data)
{
    std::FILE* statm = std::fopen("/proc/self/statm", "re");
    if (!statm)
        return false;
    long long pages[6] {};
    const bool read = std::fscanf(statm, "%lld %lld %lld %lld %lld %lld", &pages[0], &pages[1], &pages[2], &pages[3],
                          &pages[4], &pages[5])
        == 6;
    std::fclose(statm);
    const long long page = ::sysconf(_SC_PAGESIZE);
    addressSpace = pages[0] * page;
    data = pages[5] * page;
    return read && page > 0;
}

// Bytes more the limits let the process map; LLONG_MAX where none is set.
long long room()
{
    const long long addressSpaceLimit = limitOf(RLIMIT_AS);
    const long long dataLimit = limitOf(RLIMIT_DATA);
    if (addressSpaceLimit == LLONG_MAX && dataLimit == LLONG_MAX)
        return LLONG_MAX;
    long long addressSpace = 0;
    long long data = 0;
    if (!heldNow(addressSpace, data))
        return LLONG_MAX;
    const auto left = [](long long limit, long long held) { return limit == LLONG_MAX ? limit : limit - held; };
    return std::min(left(addressSpaceLimit, addressSpace), left(dataLimit, data));
}

} // namespace

bool AddressSpace::Enough()
{
    return room() >= WindowNeedsMiB * MiB;
}

void AddressSpace::TooLittle()
{
    CannotStart("only " + std::to_string(std::max(0LL, room() / MiB))
        + " MiB more memory may be taken (ulimit -v, ulimit -d), and the window needs "
        + std::to_string(WindowNeedsMiB));
}
