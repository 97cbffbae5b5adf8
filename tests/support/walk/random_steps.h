#pragma once

// The walk's steps drawn at random from a seed, each fitting the window's
// state as the model has it (OK more often while a box shows, the way back
// to the program while another window has the keyboard): names files by the
// line rules, with lines near the pane's limit and more than 20 of them;
// typing, pastes near the limit, selections, undo and redo.

#include "walk_step.h"
#include "window_model.h"

#include <cstdint>
#include <random>
#include <string>

class RandomSteps {
public:
    explicit RandomSteps(std::uint64_t seed);

    Step Next(const WindowModel& model);

private:
    // A whole number from 0 to n - 1.
    std::size_t below(std::size_t n);
    bool chance(int percent);
    char letter();

    std::string namesFile();
    std::string name();
    std::string typing();
    std::string pasted();

    std::mt19937_64 random_;
};
