/*
 * Keeps up to count_ descriptors open on /dev/null until Release closes them; Refill tops them up
 * again.
 */
#include "descriptor_reserve.h"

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
    for (const int fd : held_)
        ::close(fd);
    held_.clear();
}

void DescriptorReserve::Refill()
{
    while (static_cast<int>(held_.size()) < count_) {
        const int fd = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
        // A failed open leaves the reserve short, keeping those already held.
        if (fd < 0)
            return;
        held_.push_back(fd);
    }
}
