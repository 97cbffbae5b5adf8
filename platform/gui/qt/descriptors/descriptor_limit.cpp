#include "descriptor_limit.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>

#include <dirent.h>
#include <sys/resource.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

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
    // Listing the open ones takes a descriptor itself: none left, none free.
    DIR* open = ::opendir("/proc/self/fd");
    if (!open)
        return 0;
    long count = -1; // the listing's own
    while (const dirent* entry = ::readdir(open))
        count += entry->d_name[0] != '.';
    ::closedir(open);
    const long free = Current() - count;
    return free < 0 ? 0 : free > INT_MAX ? INT_MAX : static_cast<int>(free);
}

void DescriptorLimit::Guard(const std::string& title)
{
    QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
    if (!dispatcher)
        return;
    const auto keep = [title] {
        if (RaiseTo(WindowNeeds))
            return;
        std::fprintf(stderr, "%s: cannot go on: only %ld files may be open at once, and the window needs %d\n",
            title.c_str(), Current(), WindowNeeds);
        std::fflush(stderr);
        std::_Exit(2);
    };
    QObject::connect(dispatcher, &QAbstractEventDispatcher::awake, dispatcher, keep);
    QObject::connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, dispatcher, keep);
}
