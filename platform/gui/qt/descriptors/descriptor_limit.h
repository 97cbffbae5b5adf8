#pragma once

// Private to the Qt back end.

#include <string>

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

    // Raises the process's own limit to at least count, as far as its hard
    // limit lets it. False when that is not far enough.
    static bool RaiseTo(int count);
    // The current limit, for messages.
    static long Current();
    // How many more descriptors may be opened now.
    static int Free();
    // From now on, a limit lowered below what the window needs by anyone
    // is raised again before the toolkit waits or draws; where the hard
    // limit forbids it, the program says so in one line and ends.
    static void Guard(const std::string& title);
};
