#pragma once

// Private to the Qt back end.

#include <QApplication>

#include <memory>

// The toolkit brought up, or the process ended with one line that says why.
// Left to itself, the toolkit aborts with a screenful of advice when it
// finds no display, or one that turns the program away.
class ToolkitStart {
public:
    // Ends the process, as CannotStart does, where no display is named at all.
    static void RequireDisplay();
    // argc and argv must outlive the toolkit.
    static std::unique_ptr<QApplication> Start(int& argc, char** argv);
};
