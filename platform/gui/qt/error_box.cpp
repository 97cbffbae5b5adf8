#include "descriptors/descriptor_guard.h"
#include "modal_windows.h"
#include "native.h"
#include "platform/gui/modal_windows.h"
#include "platform/gui/back_end.h"
#include "empty_title/empty_title.h"
#include "x11/window_loss_watcher.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGridLayout>
#include <QMessageBox>
#include <QPointer>
#include <QSpacerItem>

namespace {

// A window manager cuts a caption that does not fit between the frame's
// icon and buttons; the box is made wide enough for its caption set in a
// title bar's larger, bold type, and for those buttons.
void widenForCaption(QMessageBox& box, const QString& caption)
{
    QFont titleFont = box.font();
    titleFont.setBold(true);
    titleFont.setPixelSize(titleFont.pixelSize() > 0 ? titleFont.pixelSize() * 3 / 2 : 18);
    constexpr int frameIconAndButtons = 160;
    const int width = QFontMetrics(titleFont).horizontalAdvance(caption) + frameIconAndButtons;
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout()))
        grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Minimum), grid->rowCount(), 0, 1,
            grid->columnCount());
}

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
    widenForCaption(box, toQString(caption));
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
