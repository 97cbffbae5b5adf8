#include "program_resources.h"

#include <QApplication>
#include <QByteArray>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QResource>
#include <QtEndian>

namespace {

// The executable carries the window's icon as bare pixels, in each size
// its side (32 bits) then its premultiplied ARGB values, little-endian. A
// compressed image would have the toolkit load every image plug-in and the
// MIME database to decode it, a tenth of the start-up.
QIcon iconFrom(const QByteArray& data)
{
    QIcon icon;
    qsizetype at = 0;
    while (data.size() - at >= 4) {
        const auto side = static_cast<int>(qFromLittleEndian<quint32>(data.constData() + at));
        at += 4;
        if (side <= 0 || side > 1024 || data.size() - at < qsizetype {side} * side * 4)
            break;
        QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
        qFromLittleEndian<quint32>(data.constData() + at, qsizetype {side} * side, image.bits());
        icon.addPixmap(QPixmap::fromImage(std::move(image)));
        at += qsizetype {side} * side * 4;
    }
    return icon;
}

} // namespace

void UseProgramResources()
{
    const QResource icon(QStringLiteral(":/MAINICON"));
    if (icon.isValid())
        QApplication::setWindowIcon(iconFrom(icon.uncompressedData()));
    // A Wayland desktop knows a window's launcher and icon only by the name
    // of its desktop entry, which the executable carries.
    const QResource entry(QStringLiteral(":/DESKTOPID"));
    if (entry.isValid())
        QGuiApplication::setDesktopFileName(QString::fromUtf8(entry.uncompressedData()).trimmed());
}
