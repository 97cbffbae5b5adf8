// The real window against the model of what it must show, after every step
// of a walk (tests/support/walk): a random walk from a seed, and the runs of
// steps in which a walk found the window wrong, each kept once mended.

#include "walk/window_walk.h"

#include "row_name.h"

#include <gtest/gtest.h>

#include <cstdio>

TEST(WindowWalk, AgreesWithTheModelAfterEveryStep)
{
    const std::uint64_t seed = WindowWalk::SeedWanted();
    const std::size_t steps = WindowWalk::StepsWanted(300);
    std::printf("walking %zu steps from seed %llu (NAMELIST_WALK_SEED=%llu repeats it)\n", steps,
        static_cast<unsigned long long>(seed), static_cast<unsigned long long>(seed));
    std::fflush(stdout);
    const WalkResult walk = WindowWalk::Random(seed, steps);
    for (const auto& [fault, times] : walk.known)
        std::printf("known fault let pass: %s, %d times\n", fault.c_str(), times);
    if (!walk.agreed)
        FAIL() << WindowWalk::Report(seed, walk, WindowWalk::Shrink(walk));
}
