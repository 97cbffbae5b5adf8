// Presses Read on Names.txt in the working folder, as the window would, and
// prints what it said and the list it left, so that a test can run it under
// one memory limit and another and compare.

#include "platform/exception.h"

#include "test_name_list.h"

#include <cstdint>
#include <cstdio>
#include <string>

namespace {

std::uint64_t fingerprint(const std::string& bytes)
{
    std::uint64_t hash = 14695981039346656037u;
    for (const char byte : bytes)
        hash = (hash ^ static_cast<unsigned char>(byte)) * 1099511628211u;
    return hash;
}

void report(const TestNameList& list)
{
    std::printf("names: %d, file %s\n", list.iCount, list.tNames.IsOpen() ? "open" : "closed");
    for (int i = 1; i <= list.iCount; ++i)
        std::printf("%d: %zu bytes, fingerprint %016llx\n", i, list.arrNames[i].size(),
            static_cast<unsigned long long>(fingerprint(list.arrNames[i])));
}

} // namespace

int main()
{
    TestNameList list;
    try {
        list.ReadNames(list.arrNames);
        std::printf("Read: no error\n");
    } catch (const Exception& e) {
        std::printf("Read: %s\n", e.Message().c_str());
    }
    report(list);
    return 0;
}
