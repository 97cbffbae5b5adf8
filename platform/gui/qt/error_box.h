#pragma once

// Private to the Qt back end.

#include <string>

// The box that reports a failure: modal for the whole program, wide enough
// for its caption, and able to show even when the process has run out of
// file descriptors.
class ErrorBox {
public:
    // Once the toolkit is up: puts aside what the boxes to come will need.
    static void Prepare();
    static void Show(const std::string& text, const std::string& caption);
};
