#include "descriptor_reserve.h"
#include "descriptor_limit.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>

DescriptorReserve::DescriptorReserve(int count, int keepFree)
    : count_(count)
    , keepFree_(keepFree)
{
    Balance();
}

DescriptorReserve::~DescriptorReserve()
{
    Release();
}

void DescriptorReserve::Release()
{
    int highest = -1;
    for (const int fd : held_) {
        ::close(fd);
        highest = fd > highest ? fd : highest;
    }
    held_.clear();
    // Under a limit lowered since they were taken, the numbers given back
    // could not be opened again: no reserve at all.
    if (highest >= 0)
        DescriptorLimit::RaiseTo(highest + 1);
}

void DescriptorReserve::Balance()
{
    // Listing the descriptors held costs more than the rest of a Read: a
    // full reserve under the limit it was last balanced under stays as is.
    const long limit = DescriptorLimit::Current();
    if (static_cast<int>(held_.size()) == count_ && limit == balancedUnder_)
        return;
    balancedUnder_ = limit;
    int free = DescriptorLimit::Free();
    while (free < keepFree_ && giveBackLowest())
        free = DescriptorLimit::Free();
    while (free > keepFree_ && static_cast<int>(held_.size()) < count_) {
        const int fd = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
        if (fd < 0)
            return;
        held_.push_back(fd);
        --free;
    }
}

// A new descriptor takes the lowest number free, and none at or above the
// limit: a number there given back frees nothing, and is kept.
bool DescriptorReserve::giveBackLowest()
{
    const auto lowest = std::min_element(held_.begin(), held_.end());
    if (lowest == held_.end() || *lowest >= DescriptorLimit::Current())
        return false;
    ::close(*lowest);
    held_.erase(lowest);
    return true;
}
