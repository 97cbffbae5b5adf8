#pragma once

// Private to the Qt back end.

// The memory the process may still map under its own limits on address
// space and data (ulimit -v, ulimit -d). The toolkit and the libraries under
// it do not fail cleanly when memory runs out as they start and draw: under
// a limit that leaves too little, the window crashed, aborted or hung
// (docs/benchmarks.md, "Measured against the toolkit's own parts").
class AddressSpace {
public:
    // What the window needs beyond what the program holds as the toolkit
    // starts, at every scale of the display, with room to spare.
    static constexpr long long WindowNeedsMiB = 48;

    // Whether the limits leave the window what it needs.
    static bool Enough();
    // Ends the program, saying in one line that they do not.
    [[noreturn]] static void TooLittle();
};
