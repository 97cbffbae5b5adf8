#pragma once

// Private to the Qt back end.

#include <vector>

// File descriptors held back for the toolkit. A window that is shown needs
// some of its own (its pixels come from the X server as shared memory behind
// a descriptor, and a connection that cannot take one is lost for good), and
// running out of them is exactly a failure that a box must then report.
// Under a limit lowered below what the program holds, the reserve gives way
// so that the program's own work can still open a file.
class DescriptorReserve {
public:
    // Holds up to count, but never so many that fewer than keepFree
    // descriptors may still be opened.
    DescriptorReserve(int count, int keepFree);
    ~DescriptorReserve();
    DescriptorReserve(const DescriptorReserve&) = delete;
    DescriptorReserve& operator=(const DescriptorReserve&) = delete;

    // Gives every held descriptor back to the system.
    void Release();
    // Gives held descriptors back, one by one, until keepFree may be
    // opened, or takes them back while more than that may.
    void Balance();

private:
    bool giveBackLowest();

    int count_;
    int keepFree_;
    std::vector<int> held_;
    long balancedUnder_ = -1;
};
