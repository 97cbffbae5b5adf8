#pragma once

// Private to the Qt back end.

#include <string>

// What the libraries under the toolkit write straight to the standard error
// while it starts, held back. An X server that turns the program away gives
// its reason, and the X library writes that on a line of its own, where the
// program has one line to say what went wrong and what to do.
class StartupOutput {
public:
    // Sends the standard error to an unnamed file (in TMPDIR, else /tmp,
    // else in memory) until Release. Without a standard error, or any such
    // file, holds nothing back.
    StartupOutput();
    // Releases and passes on what it held, if Release was not called.
    ~StartupOutput();
    StartupOutput(const StartupOutput&) = delete;
    StartupOutput& operator=(const StartupOutput&) = delete;

    // Gives the standard error back; answers what was written to it meanwhile.
    std::string Release();

private:
    int saved_ = -1;
    int held_ = -1;
};
