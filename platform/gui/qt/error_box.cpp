#include "error_box.h"
#include "descriptors/descriptor_limit.h"
#include "descriptors/descriptor_reserve.h"
#include "modal_windows.h"
#include "native.h"
#include "platform/gui/modal_windows.h"
#include "platform/gui/back_end.h"
#include "wayland/empty_title.h"
#include "x11/empty_caption.h"
#include "x11/window_loss_watcher.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGridLayout>
#include <QMessageBox>
#include <QPointer>
#include <QSpacerItem>

#include <memory>

namespace {

// Enough for the box's window, its pixels and its icon, with room to spare.
constexpr int ReservedDescriptors = 8;
// When the reserve is taken, the toolkit has yet to load its fonts, show the
// window and connect a screen reader; the reserve must not starve that.
constexpr int StartUpStillNeeds = 16;
// Under a limit lowered below what the program holds, the reserve gives way
// as far as a Read needs: the file it opens.
constexpr int ReadNeeds = 1;

std::unique_ptr<DescriptorReserve> reserve;
// The box's own event loop must not take back what was given to the box,
// however the box goes.
int boxesShowing = 0;
struct BoxShowing {
    BoxShowing() { ++boxesShowing; }
    ~BoxShowing() { --boxesShowing; }
    BoxShowing(const BoxShowing&) = delete;
    BoxShowing& operator=(const BoxShowing&) = delete;
};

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
    EmptyCaption::Keep(&box);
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

void ErrorBox::Prepare()
{
    if (reserve || DescriptorLimit::Free() < ReservedDescriptors + StartUpStillNeeds)
        return;
    reserve = std::make_unique<DescriptorReserve>(ReservedDescriptors, ReadNeeds);
    QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
    if (!dispatcher)
        return;
    // A limit may be lowered while the program waits, and the click that
    // ends the wait may be a Read. Connected after the limit's own guard,
    // which raises the limit first as far as it may go.
    const auto balance = [] {
        if (reserve && boxesShowing == 0)
            reserve->Balance();
    };
    QObject::connect(dispatcher, &QAbstractEventDispatcher::awake, dispatcher, balance);
    QObject::connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, dispatcher, balance);
}

void ErrorBox::Show(const std::string& text, const std::string& caption)
{
    if (reserve)
        reserve->Release();
    {
        const BoxShowing showing;
        QtModalWindows windows;
        ShowModally(windows, [&] { showBox(windows.Active(), text, caption); });
    }
    if (reserve && boxesShowing == 0)
        reserve->Balance();
}

void ShowErrorBox(const std::string& text, const std::string& caption)
{
    ErrorBox::Show(text, caption);
}
