#include "platform/memory_pages.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>

void MemoryPages::Prepare(char* begin, std::size_t size) noexcept
{
    // Whole pages only: the madvise call takes no part of one.
    const auto page = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
    const std::uintptr_t first = (reinterpret_cast<std::uintptr_t>(begin) + page - 1) / page * page;
    const std::uintptr_t end = (reinterpret_cast<std::uintptr_t>(begin) + size) / page * page;
    // Faults the pages in as a write would, without writing. Kernels before
    // 5.14 refuse it, and a memory limit that a page would pass makes it
    // fail rather than end the process: either way the page is left to the
    // copy, as it would have been.
    if (end > first)
        ::madvise(reinterpret_cast<void*>(first), end - first, MADV_POPULATE_WRITE);
}
