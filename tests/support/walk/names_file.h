#pragma once

// Names.txt in the working directory, as the walk's file steps leave it:
// written anew, removed, a folder in its place, or held open for writing by
// a writer that lets go at the next file step.

#include "walk_step.h"

#include <fstream>

class NamesFile {
public:
    void Make(const Step& step);
    // The writer lets go.
    void Release();

private:
    std::ofstream writer_;
};
