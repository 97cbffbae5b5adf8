/*
 * Keeps each paragraph's lines in the block's own QTextLayout and puts the visible paragraphs one
 * below another. A text change goes to documentChanged, which breaks the touched paragraphs into
 * lines again and then has stack set positions and the document's size. Drawing and hit testing
 * read those positions, so they depend on stack having run. A layout with no lines counts as not
 * laid out yet, and stack and blockBoundingRect fill it in when they meet one. Hidden blocks take
 * no room and are neither drawn nor hit.
 */
#include "pane_layout.h"
#include "long_clusters.h"
#include "paragraph_lines.h"

#include <QPainter>
#include <QStyle>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

#include <limits>

namespace {

// Below the last line of a laid-out paragraph, from its top.
qreal heightOf(const QTextLayout& layout)
{
    // Without lines there is no last line to ask, and the paragraph adds nothing to the stack.
    if (layout.lineCount() == 0)
        return 0;
    const QTextLine last = layout.lineAt(layout.lineCount() - 1);
    return last.y() + last.height();
}

// What the paragraph's layout holds: its text without the paragraph break,
// and what an input method is composing in it.
QString layoutText(const QTextBlock& block)
{
    // The block's text leaves out the preedit, but the layout's line positions count it. With
    // "abcd" and "xy" being composed at 2, the result is "abxycd", and its length agrees with the
    // line ends that LayOutParagraph compares it with.
    QString text = block.text();
    const QTextLayout* layout = block.layout();
    if (!layout->preeditAreaText().isEmpty())
        text.insert(layout->preeditAreaPosition(), layout->preeditAreaText());
    return text;
}

// Turns the document-wide selections into ranges counted from the block's start, as its layout
// wants them.
QList<QTextLayout::FormatRange> selectionsIn(const QTextBlock& block,
    const QAbstractTextDocumentLayout::PaintContext& context)
{
    QList<QTextLayout::FormatRange> ranges;
    const int position = block.position();
    const int length = block.length();
    for (const auto& selection : context.selections) {
        const int start = selection.cursor.selectionStart() - position;
        const int end = selection.cursor.selectionEnd() - position;
        // Only a selection that overlaps the block gets through, and it is not trimmed to it. For
        // a block at 10 of length 6, a selection from 8 to 13 becomes start -2 and end 3, a range
        // of 5 characters from -2.
        if (start < length && end > 0 && end > start) {
            ranges.append({start, end - start, selection.format});
        } else if (!selection.cursor.hasSelection() && selection.format.hasProperty(QTextFormat::FullWidthSelection)
            && block.contains(selection.cursor.position())) {
            // A whole line marked by a position in it, its paragraph break too
            // when it is the paragraph's last.
            const QTextLine line = block.layout()->lineForTextPosition(selection.cursor.position() - position);
            // The block's length counts its paragraph break, so length - 1 is where its text ends.
            // For "abc" on one line, 0 + 3 equals 4 - 1, and the range grows to 4 to take in the
            // break.
            int lineLength = line.textLength();
            if (line.textStart() + lineLength == length - 1)
                ++lineLength;
            ranges.append({line.textStart(), lineLength, selection.format});
        }
    }
    return ranges;
}

} // namespace

PaneLayout::PaneLayout(QTextDocument* document)
    : QAbstractTextDocumentLayout(document)
{
}

// Breaks one paragraph into lines but leaves its position to stack. It can be const because the
// lines belong to the block's layout, not to this object.
void PaneLayout::layOut(const QTextBlock& block) const
{
    const QTextDocument* doc = document();
    QTextOption option = doc->defaultTextOption();
    const Qt::LayoutDirection direction = block.textDirection();
    option.setTextDirection(direction);
    option.setTabs(block.blockFormat().tabPositions());
    // An alignment set on the paragraph wins over the document's. Left and right are then swapped
    // for right-to-left text, unless the alignment is marked absolute.
    const Qt::Alignment alignment = block.blockFormat().hasProperty(QTextFormat::BlockAlignment)
        ? block.blockFormat().alignment()
        : option.alignment();
    option.setAlignment(QStyle::visualAlignment(direction, alignment));

    // No width yet (the pane not shown) or none wanted: lines as long as
    // their text.
    const qreal pageWidth = doc->pageSize().width();
    // A page 200 wide with margins of 4 leaves 192 for the lines; one narrower than both margins
    // gives 0, never a negative width.
    const qreal width = pageWidth > 0 ? qMax(0.0, pageWidth - 2 * doc->documentMargin())
                                      : static_cast<qreal>(std::numeric_limits<int>::max());
    const QString text = layoutText(block);
    // The pieces must be in the layout before lines are made, since making lines shapes the text.
    ShapeLongClustersInPieces(*block.layout(), text);
    LayOutParagraph(*block.layout(), option, width, text);
}

// Goes through the whole document, because one paragraph's new height moves all those below it.
// Paragraphs that have lines keep them and only get a new position. With a margin of 4 and heights
// of 15 and 30, the tops are 4 and 19 and the document is 53 high.
void PaneLayout::stack()
{
    const QTextDocument* doc = document();
    const qreal margin = doc->documentMargin();
    qreal y = margin;
    qreal widest = 0;
    for (QTextBlock block = doc->begin(); block.isValid(); block = block.next()) {
        if (!block.isVisible())
            continue;
        QTextLayout* layout = block.layout();
        if (layout->lineCount() == 0)
            layOut(block);
        layout->setPosition(QPointF(margin, y));
        y += heightOf(*layout);
        widest = qMax(widest, layout->boundingRect().width());
    }
    // Unwrapped text can be wider than the page: a widest line of 250 with margins of 4 makes a
    // page of 200 report 258. The signal goes out only when the size differs.
    const QSizeF size(qMax(doc->pageSize().width(), widest + 2 * margin), y + margin);
    if (size != size_) {
        size_ = size;
        emit documentSizeChanged(size_);
    }
}

void PaneLayout::documentChanged(int from, int, int charsAdded)
{
    const QTextDocument* doc = document();
    // The last valid position is characterCount() - 1, as the count includes the final paragraph
    // break. Without the limit, a change reaching past it would find no block to stop at.
    const QTextBlock last = doc->findBlock(qMin(from + charsAdded, doc->characterCount() - 1));
    // Lines here are made again even where some exist, as they were broken for the old text.
    // Removed characters need no loop of their own: what is left of their paragraphs is in the
    // block at from.
    for (QTextBlock block = doc->findBlock(from); block.isValid(); block = block.next()) {
        if (block.isVisible())
            layOut(block);
        if (block == last)
            break;
    }
    stack();
    emit update();
}

// The first paragraph that reaches down to y, or the last; where two
// meet, the upper one, as the toolkit's layout has it.
QTextBlock PaneLayout::blockAt(qreal y) const
{
    // Stays invalid if no block is visible, which hitTest answers with -1.
    QTextBlock found;
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
        if (!block.isVisible())
            continue;
        found = block;
        const QTextLayout* layout = block.layout();
        if (layout->position().y() + layout->boundingRect().bottom() >= y)
            break;
    }
    return found;
}

// As the toolkit's document layout answers: above a paragraph its start,
// below it its end, beside a line the line's nearest end; exactly, only a
// point on a line's text.
int PaneLayout::hitTest(const QPointF& point, Qt::HitTestAccuracy accuracy) const
{
    const QTextBlock block = blockAt(point.y());
    if (!block.isValid())
        return -1;
    // The largest answer allowed. Layout offsets count the preedit, so its length is added.
    const int last = document()->characterCount() - 1 + static_cast<int>(block.layout()->preeditAreaText().size());
    const QTextLayout* layout = block.layout();
    const QRectF bounds = layout->boundingRect().translated(layout->position());
    if (point.y() < bounds.top() || point.y() > bounds.bottom()) {
        if (accuracy == Qt::ExactHit)
            return -1;
        // Below a final paragraph "abc" at 0, position plus length is 4, one past the last caret
        // place, so it is cut to 3.
        return qMin(point.y() < bounds.top() ? block.position() : block.position() + block.length(), last);
    }
    const QPointF at = point - layout->position();
    int offset = 0;
    bool onText = false;
    for (int i = 0; i < layout->lineCount(); ++i) {
        const QTextLine line = layout->lineAt(i);
        const QRectF rect = line.naturalTextRect();
        if (rect.top() > at.y()) {
            offset = qMin(offset, line.textStart());
        } else if (rect.bottom() <= at.y()) {
            offset = qMax(offset, line.textStart() + line.textLength());
        } else {
            onText = rect.left() <= at.x() && rect.right() >= at.x();
            offset = line.xToCursor(at.x(),
                accuracy == Qt::ExactHit ? QTextLine::CursorOnCharacter : QTextLine::CursorBetweenCharacters);
            break;
        }
    }
    if (accuracy == Qt::ExactHit && !onText)
        return -1;
    // A cluster shaped in pieces (see ShapeLongClustersInPieces) has
    // places between them that are no place for the caret.
    if (!layout->isValidCursorPosition(offset))
        offset = accuracy == Qt::ExactHit ? layout->previousCursorPosition(offset) : layout->nextCursorPosition(offset);
    return qBound(0, block.position() + offset, last);
}

void PaneLayout::drawBlock(QPainter* painter, const PaintContext& context, const QTextBlock& block) const
{
    const QTextLayout* layout = block.layout();
    // The origin is zero because the layout adds the position stack gave it.
    layout->draw(painter, QPointF(), selectionsIn(block, context), context.clip);

    const int position = block.position();
    int cursor = context.cursorPosition;
    // A cursor of -1 means none and fails the range test below, as positions start at 0. Lower
    // values count into the preedit: -2 is its start, and -3 one character further.
    const bool inPreedit = cursor < -1 && !layout->preeditAreaText().isEmpty();
    if (!inPreedit && (cursor < position || cursor >= position + block.length()))
        return;
    // Below -1 the cursor stands inside what an input method composes.
    cursor = inPreedit ? layout->preeditAreaPosition() - (cursor + 2) : cursor - position;
    // Read by name, as the class declares no such property; unset, the caret is 1 wide.
    const QVariant width = property("cursorWidth");
    layout->drawCursor(painter, QPointF(), cursor, width.isValid() ? width.toInt() : 1);
}

void PaneLayout::draw(QPainter* painter, const PaintContext& context)
{
    // Text whose format has no colour of its own takes the painter's pen.
    painter->setPen(context.palette.color(QPalette::Text));
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
        if (!block.isVisible())
            continue;
        const QRectF bounds = blockBoundingRect(block);
        if (context.clip.isValid() && bounds.bottom() < context.clip.top())
            continue;
        // Stopping here relies on the paragraphs being in order from top to bottom. An invalid
        // clip means that everything is drawn.
        if (context.clip.isValid() && bounds.top() > context.clip.bottom())
            break;
        drawBlock(painter, context, block);
    }
}

int PaneLayout::pageCount() const
{
    return 1;
}

QSizeF PaneLayout::documentSize() const
{
    return size_;
}

// Whichever frame is asked for, the answer is the whole document.
QRectF PaneLayout::frameBoundingRect(QTextFrame*) const
{
    return QRectF(QPointF(), size_);
}

QRectF PaneLayout::blockBoundingRect(const QTextBlock& block) const
{
    if (!block.isValid() || !block.isVisible())
        return QRectF();
    const QTextLayout* layout = block.layout();
    // Makes the missing lines so that the size is real; the position stays as stack last set it.
    if (layout->lineCount() == 0)
        layOut(block);
    return layout->boundingRect().translated(layout->position());
}
