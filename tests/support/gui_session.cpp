#include "gui_session.h"

TApplication& GuiSession::application()
{
    static TApplication* app = [] {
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
