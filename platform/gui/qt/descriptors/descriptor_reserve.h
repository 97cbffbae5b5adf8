#pragma once

// Private to the Qt back end.

#include <vector>

// File descriptors held back for the toolkit. A window that is shown needs
// some of its own (its pixels come from the X server as shared memory behind
// a descriptor, and a connection that cannot take one is lost for good), and
// running out of them is exactly a failure that a box must then report.
class DescriptorReserve {
public:
    explicit DescriptorReserve(int count);
    ~DescriptorReserve();
    DescriptorReserve(const DescriptorReserve&) = delete;
    DescriptorReserve& operator=(const DescriptorReserve&) = delete;

    // Gives every held descriptor back to the system.
    void Release();
    // Takes back as many as the system will give, up to the count.
    void Refill();

private:
    int count_;
    std::vector<int> held_;
};
