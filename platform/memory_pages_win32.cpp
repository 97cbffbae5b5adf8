#include "platform/memory_pages.h"

// The pages come as the copy touches them: the gain of asking for them
// ahead was measured on Linux only (names_bench), and Wine, under which the
// Windows build runs here, would not show Windows' own cost of a fault.
void MemoryPages::Prepare(char*, std::size_t) noexcept
{
}
