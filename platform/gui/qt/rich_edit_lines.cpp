#include "rich_edit_lines.h"
#include "native.h"
#include "platform/gui/pane_limit.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace {

// The caret's empty paragraph after the last line added; its length counts
// only its own paragraph separator, so no text is copied to find out.
bool endsInEmptyParagraph(const QTextDocument* document)
{
    return document->lastBlock().length() == 1;
}

// A name is one line. The characters the document takes for a break of
// its own would draw it on two, and a NUL would cut it short for anything
// that reads the pane as C text (the accessibility bus does): they show as
// replacement characters, while the list keeps its bytes.
void showOnOneLine(QString& text)
{
    for (QChar& c : text) {
        switch (c.unicode()) {
        case 0x0000:
        case 0x000D:
        case QChar::LineSeparator:
        case QChar::ParagraphSeparator:
        case 0xFDD0: // where the document starts and ends a frame
        case 0xFDD1:
            c = QChar::ReplacementCharacter;
            break;
        default:
            break;
        }
    }
}

} // namespace

RichEditLines::RichEditLines(PaneEdit* edit)
    : edit_(edit)
{
}

void RichEditLines::Clear()
{
    edit_->clear();
}

void RichEditLines::Add(const std::string& line)
{
    QTextDocument* document = edit_->document();
    const bool needsBreakFirst = !endsInEmptyParagraph(document);
    const long long length = edit_->Length();
    const long long maxLength = edit_->MaxLength();
    // Every character takes at most three bytes of UTF-8, so a name's byte
    // length tells whether it cannot fit before it costs a copy: a huge name
    // is refused as fast as a short one.
    QString text;
    const auto convert = [&] {
        text = toQString(line);
        return static_cast<long long>(text.size());
    };
    if (!PaneLimit::BytesFit(length, needsBreakFirst, line.size(), 3, maxLength, convert))
        PaneLimit::RefuseLine();
    if (text.isNull())
        convert();
    showOnOneLine(text);

    QTextCursor cursor(document);
    cursor.movePosition(QTextCursor::End);
    cursor.beginEditBlock();
    if (needsBreakFirst)
        cursor.insertBlock();
    cursor.insertText(text);
    cursor.insertBlock();
    cursor.endEditBlock();
    // The caret waits on the empty line below the names, wherever the user
    // left it, as the Windows pane's does.
    edit_->moveCursor(QTextCursor::End);
}
