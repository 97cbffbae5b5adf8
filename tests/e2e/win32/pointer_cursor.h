#pragma once

#include <filesystem>

// Which cursor the pointer shows, as the X server Wine draws on shows it: a
// Windows program sees another's cursor only as a handle of that program's
// own. tests/e2e/pointer_cursor.py, the Linux tests' judge of the same,
// started as a Linux program through Wine, keeps a file in folder saying
// it; it ends when the folder or the display goes.
class PointerCursor {
public:
    explicit PointerCursor(const std::filesystem::path& folder);

    // Whether the pointer shows the busy cursor, as seen after the call
    // began. Throws when the watcher does not answer.
    bool Busy() const;

private:
    struct Sample {
        long long count = -1;
        bool busy = false;
    };
    Sample Read() const;

    std::filesystem::path file_;
};
