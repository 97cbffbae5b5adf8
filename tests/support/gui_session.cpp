#include "gui_session.h"

#include <cstdlib>

TApplication& GuiSession::application()
{
    static TApplication* app = [] {
#ifndef _WIN32
        // Qt's screen without a display, unless the caller chose another
        // (ctest does, and a developer may want to watch).
        ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
#endif
        auto* created = new TApplication("/opt/test/namelist");
        created->Initialize();
        return created;
    }();
    return *app;
}

GuiSession::GuiSession()
{
    application().SetMessageBox([this](const std::string& text, const std::string& caption) {
        boxes.push_back({text, caption});
    });
}

GuiSession::~GuiSession()
{
    application().SetMessageBox(nullptr);
}
