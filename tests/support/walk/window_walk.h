#pragma once

// A walk through the real window: each step made on the window (through
// WindowInput) and on the model (WindowModel), and the two compared once
// the window has handled it. Every run starts from a fresh window, in a
// scratch folder of its own, with the real error box. A random walk is
// seeded, and a failing one is cut down to the shortest run of steps that
// still fails the same way.

#include "walk_step.h"
#include "window_model.h"

#include <cstdint>
#include <string>

struct WalkResult {
    bool agreed = true;
    // The steps made, as they were asked for; a failing run ends with the
    // step after which the window disagreed.
    Steps steps;
    Aspect aspect = Aspect::Pane;
    std::string failure;
};

class WindowWalk {
public:
    // The walk's own settings, from the environment where set:
    // NAMELIST_WALK_STEPS, NAMELIST_WALK_SEED (a number, or "random" for a
    // fresh one).
    static std::size_t StepsWanted(std::size_t byDefault);
    static std::uint64_t SeedWanted(std::uint64_t byDefault);

    // A run of count random steps from seed.
    static WalkResult Random(std::uint64_t seed, std::size_t count);
    // A run of the steps given.
    static WalkResult Run(const Steps& steps);
    // The shortest run found, by leaving steps out of a failing one, that
    // still fails with the same aspect.
    static WalkResult Shrink(const WalkResult& failing);

    // A failure's report: the seed, the steps (as lines and as C++ for a
    // row of the table of cases) and what disagreed.
    static std::string Report(std::uint64_t seed, const WalkResult& first, const WalkResult& shortest);
};
