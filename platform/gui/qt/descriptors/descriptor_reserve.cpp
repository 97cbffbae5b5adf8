#include "descriptor_reserve.h"
#include "descriptor_limit.h"

#include <fcntl.h>
#include <unistd.h>

DescriptorReserve::DescriptorReserve(int count)
    : count_(count)
{
    Refill();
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

void DescriptorReserve::Refill()
{
    while (static_cast<int>(held_.size()) < count_) {
        const int fd = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
        if (fd < 0)
            return;
        held_.push_back(fd);
    }
}
