// The toolkit sizes a message box by its text alone, and a window manager
// cuts a caption that does not fit between the frame's icon and buttons:
// under Openbox the stock box of a short message shows a long caption cut
// in the middle (docs/benchmarks.md, "Measured against the toolkit's own
// parts"). So the box is made wide enough for its caption set in a title
// bar's larger, bold type, and for those buttons.

#include "caption_width.h"

#include <QFontMetrics>
#include <QGridLayout>
#include <QMessageBox>
#include <QSpacerItem>

void WidenForCaption(QMessageBox& box)
{
    QFont titleFont = box.font();
    titleFont.setBold(true);
    titleFont.setPixelSize(titleFont.pixelSize() > 0 ? titleFont.pixelSize() * 3 / 2 : 18);
    constexpr int frameIconAndButtons = 160;
    const int width = QFontMetrics(titleFont).horizontalAdvance(box.windowTitle()) + frameIconAndButtons;
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout()))
        grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Minimum), grid->rowCount(), 0, 1,
            grid->columnCount());
}
