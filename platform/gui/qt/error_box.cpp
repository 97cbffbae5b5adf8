#include "descriptors/descriptor_guard.h"
#include "modal_windows.h"
#include "native.h"
#include "platform/gui/modal_windows.h"
#include "platform/gui/back_end.h"
#include "caption_width/caption_width.h"
#include "empty_title/empty_title.h"
#include "x11/window_loss_watcher.h"

#include <QApplication>
#include <QFontDatabase>
#include <QMessageBox>
#include <QPointer>

namespace {

void showBox(QWidget* parent, const std::string& text, const std::string& caption)
{
    QMessageBox box(QMessageBox::Critical, toQString(caption), toQString(text), QMessageBox::Ok, parent);
    EmptyTitle::Keep(&box);
    // Made inside a disabled window, the box must still take the user.
    box.setEnabled(true);
    // The box speaks in the desktop's font, as the desktop's own boxes do.
    box.setFont(QFontDatabase::systemFont(QFontDatabase::GeneralFont));
    box.setTextFormat(Qt::PlainText);
    box.setWindowModality(Qt::ApplicationModal);
    WidenForCaption(box);
    // A box destroyed by another client is a box answered: the windows it
    // disabled must come back.
    WindowLossWatcher watcher;
    watcher.Watch(&box, [&box] { box.reject(); });
    box.exec();
}

} // namespace

void ShowErrorBox(const std::string& text, const std::string& caption)
{
    const DescriptorGuard::BoxShowing showing;
    QtModalWindows windows;
    ShowModally(windows, [&] { showBox(windows.Owner(), text, caption); });
}
