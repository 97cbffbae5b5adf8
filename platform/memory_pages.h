#pragma once

#include <cstddef>

// Memory made ready before it is written. A page the process has not used
// yet costs the system a fault the first time it is touched, to find the
// page and zero it: asked ahead, on a thread that would only wait otherwise,
// that work runs beside a copy into the memory instead of inside it. One
// source file per system implements it.
class MemoryPages {
public:
    // Puts in place the pages of [begin, begin + size) that are not there
    // yet, leaving what any of them holds as it is. Only a hint: where the
    // system cannot, it does nothing, and the pages come as they are touched.
    static void Prepare(char* begin, std::size_t size) noexcept;
};
