#include "platform/gui/application.h"
#include "platform/gui/form.h"
#include "accessibility/box_accessibility.h"
#include "accessibility/form_accessibility.h"
#include "descriptors/descriptor_guard.h"
#include "descriptors/descriptor_limit.h"
#include "font.h"
#include "native.h"
#include "startup/address_space.h"
#include "startup/program_resources.h"
#include "startup/toolkit_start.h"
#include "x11/window_loss_watcher.h"

#include <QApplication>

struct TApplication::Toolkit {
    int argc = 1;
    char* argv[2] = {nullptr, nullptr};
    std::unique_ptr<QApplication> app;
    WindowLossWatcher watcher;
};

void TApplication::ToolkitDeleter::operator()(Toolkit* toolkit) const noexcept
{
    delete toolkit;
}

void TApplication::Initialize()
{
    if (toolkit_)
        return;
    ToolkitStart::RequireDisplay();
    // Below this the toolkit aborts part-way through its start, or shows a
    // window it can never draw.
    if (!DescriptorLimit::RaiseTo(DescriptorLimit::WindowNeeds))
        DescriptorLimit::TooLow();
    if (!AddressSpace::Enough())
        AddressSpace::TooLittle();

    toolkit_.reset(new Toolkit);
    // Only the program's name reaches the toolkit: the program takes no
    // command line, and none of the toolkit's options either.
    toolkit_->argv[0] = programPath_.data();
    toolkit_->app = ToolkitStart::Start(toolkit_->argc, toolkit_->argv);

    // Controls start in the font windows are designed in, so that a form
    // that keeps it loads one font before it shows, not two.
    QApplication::setFont(FontFor(TFont {}));
    DescriptorGuard::Install();
    InstallFormAccessibility();
    BoxAccessibility::Install();
    UseProgramResources();
}

int TApplication::Run()
{
    if (TForm* main = MainForm()) {
        main->Show();
        toolkit_->watcher.Watch(widgetOf(*main), [] { QCoreApplication::exit(0); });
        QApplication::exec();
    }
    return 0;
}
