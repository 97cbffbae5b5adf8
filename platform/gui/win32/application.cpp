#include "platform/gui/application.h"
#include "platform/gui/form.h"
#include "platform/gui/cannot_start.h"
#include "message_loop.h"
#include "native.h"

#include <commctrl.h>

struct TApplication::Toolkit {
    HMODULE richEdit = nullptr;
};

void TApplication::ToolkitDeleter::operator()(Toolkit* toolkit) const noexcept
{
    // The pane's class lives in RICHED32.DLL: it stays loaded until every
    // window has gone, which the application sees to before it lets go.
    if (toolkit->richEdit)
        ::FreeLibrary(toolkit->richEdit);
    delete toolkit;
}

void TApplication::Initialize()
{
    if (toolkit_)
        return;
    toolkit_.reset(new Toolkit);
    // The common controls the manifest asks for (version 6, themed) take
    // over the standard classes, our buttons among them.
    INITCOMMONCONTROLSEX controls {sizeof controls, ICC_STANDARD_CLASSES};
    ::InitCommonControlsEx(&controls);
    toolkit_->richEdit = ::LoadLibraryA("RICHED32.DLL");
    if (!toolkit_->richEdit)
        CannotStart("cannot load RICHED32.DLL, error " + std::to_string(::GetLastError()));
}

int TApplication::Run()
{
    if (TForm* main = MainForm())
        if (HWND window = hwndOf(*main))
            RunMessageLoop(window);
    return 0;
}
