#pragma once

// Private to the Qt back end.

// The process's limit on open files, as far as the window depends on it.
// Under a limit below the number of descriptors it waits on, the toolkit
// cannot even wait for events; under one below those it holds, its X
// connection is lost for good when the server hands it one more (as it does
// for the pixels of every window shown).
class DescriptorLimit {
public:
    // What the window needs to start, read a file and show a box, with a
    // screen reader connected, and room to spare.
    static constexpr int WindowNeeds = 16;
    // Kept free on top of the descriptors held, when the limit is lowered
    // under the running program: as many as the window needs to start.
    static constexpr int Headroom = WindowNeeds;

    // Raises the process's own limit to at least count, as far as its hard
    // limit lets it. False when that is not far enough.
    static bool RaiseTo(int count);
    // The current limit, for messages.
    static long Current();
    // How many more descriptors may be opened now: the numbers below the
    // limit that no descriptor holds, since a new one always takes the
    // lowest number free.
    static int Free();
    // A limit lowered by anyone since the last call is raised again, to the
    // descriptors held and the headroom, as far as the hard limit lets it.
    // False where that is below what the window needs.
    static bool KeepRaised();
    // Ends the program, saying in one line that the limit is below what the
    // window needs.
    [[noreturn]] static void TooLow();
};
