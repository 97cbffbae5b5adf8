#include "rich_edit_lines.h"
#include "native.h"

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

long long RichEditLines::Length() const
{
    return edit_->Length();
}

long long RichEditLines::MaxLength() const
{
    return edit_->MaxLength();
}

bool RichEditLines::EndsInEmptyLine() const
{
    return endsInEmptyParagraph(edit_->document());
}

int RichEditLines::MaxBytesPerCharacter() const
{
    // The pane shows names as UTF-8, which takes at most three bytes for a
    // character of one UTF-16 unit, and four for one of two.
    return 3;
}

long long RichEditLines::Converted(const std::string& line)
{
    return toQString(line).size();
}

void RichEditLines::Append(const std::string& line, bool breakFirst)
{
    QString text = toQString(line);
    showOnOneLine(text);

    QTextCursor cursor(edit_->document());
    cursor.movePosition(QTextCursor::End);
    cursor.beginEditBlock();
    if (breakFirst)
        cursor.insertBlock();
    cursor.insertText(text);
    cursor.insertBlock();
    cursor.endEditBlock();
    // The caret waits on the empty line below the names, wherever the user
    // left it.
    edit_->moveCursor(QTextCursor::End);
}

void RichEditLines::Empty()
{
    edit_->clear();
}

void RichEditLines::ForgetEdits() noexcept
{
    edit_->document()->clearUndoRedoStacks();
}
