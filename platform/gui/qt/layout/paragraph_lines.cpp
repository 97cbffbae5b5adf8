#include "paragraph_lines.h"

#include <QTextBoundaryFinder>

#include <algorithm>
#include <limits>
#include <vector>

namespace {

QTextOption wrappingAt(QTextOption option, QTextOption::WrapMode mode)
{
    option.setWrapMode(mode);
    return option;
}

// Whether a line broken anywhere is the whole paragraph: then no break at
// a word boundary can be needed.
bool fitsOnOneLine(QTextLayout& layout, const QTextOption& option, qreal width, qsizetype length)
{
    layout.setTextOption(wrappingAt(option, QTextOption::WrapAnywhere));
    layout.beginLayout();
    QTextLine line = layout.createLine();
    line.setLineWidth(width);
    const bool fits = line.textLength() >= length;
    layout.endLayout();
    return fits;
}

// Whether a line could end at a word boundary before the paragraph's end.
// The layout ends one only where the rules of line breaking allow a break
// (it allows fewer: it keeps Korean syllables together), at a space, or at
// an embedded object; this looks at the text alone, without shaping it.
bool mayEndAtAWordBefore(const QString& text)
{
    QTextBoundaryFinder breaks(QTextBoundaryFinder::Line, text);
    const qsizetype first = breaks.toNextBoundary();
    if (first != -1 && first < text.size())
        return true;
    return std::any_of(text.begin(), text.end(),
        [](QChar c) { return c.isSpace() || c == QChar::ObjectReplacementCharacter; });
}

// Every place a line may end at a word boundary, as the layout finds them
// itself: given no room at all, it puts each word, with the spaces after
// it, on a line of its own.
std::vector<int> wordEnds(QTextLayout& layout, const QTextOption& option)
{
    std::vector<int> ends;
    layout.setTextOption(wrappingAt(option, QTextOption::WordWrap));
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(0);
        ends.push_back(line.textStart() + line.textLength());
    }
    layout.endLayout();
    return ends;
}

// A word this near, in characters, is measured at a word boundary first.
constexpr int NearWord = 128;

// How far past a line broken anywhere a word may end and still fit it, in
// characters. The toolkit counts a glyph's overhang only at the line's end,
// so a word that runs on past the break (with characters that take no room,
// or one whose last glyph overhangs less) can measure narrower than the
// part of it that was too wide.
constexpr int RunOn = 32;

bool wordEndsBefore(const std::vector<int>& ends, int from, int limit)
{
    const auto next = std::upper_bound(ends.begin(), ends.end(), from);
    return next != ends.end() && *next < limit;
}

bool holdsSoftHyphen(const QString& text, int from, int to)
{
    return QStringView(text).sliced(from, qMin<qsizetype>(to, text.size()) - from).contains(QChar::SoftHyphen);
}

// Breaking at a word boundary, the toolkit measures a line's text up to the
// first word end past what fits. Where the next word ends near, that is
// little, and the line is broken so. Where it ends far off, the line could
// hold no whole word, and the toolkit would break it anywhere after
// measuring all of that word: so it is broken anywhere from the start,
// which never looks past the line's end. A long word is looked through
// once at most, by the line before it. Such a line is broken again at word
// boundaries when its word turns out to end inside it or just past it, or
// when it holds a soft hyphen, which the toolkit may show there. (A line
// broken twice keeps the taller of the two's ascent and descent, and a line
// broken anywhere does not grow to the height of the rest of its word, as
// the toolkit's does: the two differ in height only where a word mixes
// fonts of different heights.)
void breakLine(QTextLayout& layout, QTextLine& line, const QTextOption& option, qreal width, const QString& text,
    const std::vector<int>& ends)
{
    const int from = line.textStart();
    if (wordEndsBefore(ends, from, from + NearWord)) {
        layout.setTextOption(option);
        line.setLineWidth(width);
        return;
    }
    layout.setTextOption(wrappingAt(option, QTextOption::WrapAnywhere));
    line.setLineWidth(width);
    const int to = from + line.textLength();
    if (holdsSoftHyphen(text, from, to) || (to < text.size() && wordEndsBefore(ends, from, to + RunOn))) {
        layout.setTextOption(option);
        // As setLineWidth does, but even for a last line that fits, which
        // setLineWidth would keep as it is.
        line.setNumColumns(std::numeric_limits<int>::max(), width);
    }
}

qreal stackLines(QTextLayout& layout, const QTextOption& option, qreal width, const QString& text,
    const std::vector<int>* ends)
{
    qreal height = 0;
    layout.setTextOption(option);
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLeadingIncluded(true);
        if (ends)
            breakLine(layout, line, option, width, text, *ends);
        else
            line.setLineWidth(width);
        line.setPosition(QPointF(0, height));
        height += line.height();
    }
    layout.setTextOption(option);
    layout.endLayout();
    return height;
}

} // namespace

qreal LayOutParagraph(QTextLayout& layout, const QTextOption& option, qreal width, const QString& text)
{
    if (option.wrapMode() != QTextOption::WrapAtWordBoundaryOrAnywhere)
        return stackLines(layout, option, width, text, nullptr);

    const bool wordsMatter = !fitsOnOneLine(layout, option, width, text.size()) && mayEndAtAWordBefore(text);
    const std::vector<int> ends = wordsMatter ? wordEnds(layout, option) : std::vector<int>();
    return stackLines(layout, option, width, text, &ends);
}
