#include "font.h"

#include <QFontDatabase>
#include <QStringList>

#include <cstdlib>

QFont FontFor(const TFont& font)
{
    // Among the installed families only: asking the font configuration for
    // the family would resolve its aliases too, at a cost the start-up feels.
    const QString wanted = QString::fromStdString(font.Name);
    QFont qfont = QFontDatabase::families().contains(wanted, Qt::CaseInsensitive)
        ? QFont(wanted)
        : QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    qfont.setPixelSize(std::abs(font.Height));
    return qfont;
}
