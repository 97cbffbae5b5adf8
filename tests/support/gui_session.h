#pragma once

#include "platform/gui/application.h"

#include <string>
#include <vector>

// One application per test process, on the screen the test runs with (see
// tests/CMakeLists.txt), with the error box replaced by a recorder.
class GuiSession {
public:
    struct Box {
        std::string text;
        std::string caption;
    };

    static TApplication& application();

    GuiSession();
    ~GuiSession();
    GuiSession(const GuiSession&) = delete;
    GuiSession& operator=(const GuiSession&) = delete;

    std::vector<Box> boxes;
};
