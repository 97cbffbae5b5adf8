#pragma once

// Private to the Qt back end.

// What the program does about its limit on open files before each wait of
// the event loop, in one place and in its one order: a limit lowered by
// anyone is raised again first, as far as it may go (or the program ends,
// saying why, where that is below what the window needs); then the box's
// reserve of descriptors is balanced against what is left. The click that
// ends a wait may be a Read, and any failure may need a box.
class DescriptorGuard {
public:
    // Once the toolkit is up.
    static void Install();

    // For as long as a box shows: the reserve is the box's, and no wait of
    // the box's own event loop takes it back.
    class BoxShowing {
    public:
        BoxShowing();
        ~BoxShowing();
        BoxShowing(const BoxShowing&) = delete;
        BoxShowing& operator=(const BoxShowing&) = delete;
    };
};
