#pragma once

// Private to the Qt back end: breaking one paragraph into lines.

#include <QString>
#include <QTextLayout>
#include <QTextOption>

// Lays the paragraph out in lines of the given width, one under the other
// from the top of the layout, with their leading, and returns its height.
// The lines break exactly where the option's wrap mode breaks them. Where
// that mode wraps at word boundaries, or anywhere in a word too long for a
// line, the time stays in proportion to the paragraph's length: the
// toolkit, left to itself, measures a line's text up to the next place
// it could break at, which in a paragraph with no such place means the
// rest of it, for every line.
// text: what the layout holds (a preedit's included).
qreal LayOutParagraph(QTextLayout& layout, const QTextOption& option, qreal width, const QString& text);
