#pragma once

#include "platform/gui/application.h"

#include <string>
#include <vector>

// One application per test process, on the toolkit's offscreen screen, with
// the error box replaced by a recorder.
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
