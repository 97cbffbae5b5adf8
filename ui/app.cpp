/*
 * Builds the application object, then initialises it, creates Form1 and runs, in that order.
 */
#include "ui/app.h"
#include "platform/gui/application.h"
#include "ui/main_window.h"

int RunNamelist(const std::string& startedAs)
{
    TApplication application(TApplication::ExecutablePath(startedAs));
    Application->Initialize();
    Application->CreateForm(Form1);
    return Application->Run();
}
