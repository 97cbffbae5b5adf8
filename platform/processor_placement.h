#pragma once

// Which processor a thread runs on. A thread that has only just started is
// thought of by the system as nearly idle, so a thread it starts in turn is
// put on its processor, and the two share it for longer than a long line
// takes to read (clicks_bench's reload through the window, whose Read runs
// on a thread of its own). One source file per system implements it.
class ProcessorPlacement {
public:
    // The processor the calling thread runs on; -1 where that is not known.
    static int Current() noexcept;
    // Has the calling thread run on any processor it may but this one, where
    // there is another; -1 asks nothing.
    static void KeepOff(int processor) noexcept;
};
