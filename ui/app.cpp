#include "ui/app.h"
#include "platform/gui/application.h"
#include "ui/main_window.h"

int RunNamelist(const std::string& programPath)
{
    TApplication application(programPath);
    Application->Initialize();
    Application->CreateForm(Form1);
    return Application->Run();
}
