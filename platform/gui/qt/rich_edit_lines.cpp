#include "rich_edit_lines.h"
#include "native.h"
#include "platform/out_of_resources.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <stdexcept>

namespace {

// The caret's empty paragraph after the last line added; its length counts
// only its own paragraph separator, so no text is copied to find out.
bool endsInEmptyParagraph(const QTextDocument* document)
{
    return document->lastBlock().length() == 1;
}

} // namespace

RichEditLines::RichEditLines(QTextEdit* edit)
    : edit_(edit)
{
}

void RichEditLines::Clear()
{
    edit_->clear();
}

void RichEditLines::Add(const std::string& line)
{
    QString text = toQString(line);
    // A paragraph separator would split the name into two lines, and a NUL
    // would cut it short for anything that reads the pane as C text (the
    // accessibility bus does): both show as replacement characters.
    text.replace(QChar::ParagraphSeparator, QChar::ReplacementCharacter);
    text.replace(QChar::Null, QChar::ReplacementCharacter);

    QTextDocument* document = edit_->document();
    const bool needsBreakFirst = !endsInEmptyParagraph(document);
    const qsizetype after = document->characterCount() + text.size() + (needsBreakFirst ? 2 : 1);
    if (after > maxLength)
        throw EOutOfResources("RichEdit line insertion error");

    QTextCursor cursor(document);
    cursor.movePosition(QTextCursor::End);
    cursor.beginEditBlock();
    if (needsBreakFirst)
        cursor.insertBlock();
    cursor.insertText(text);
    cursor.insertBlock();
    cursor.endEditBlock();
}

int RichEditLines::Count() const
{
    const QTextDocument* document = edit_->document();
    const int blocks = document->blockCount();
    return endsInEmptyParagraph(document) ? blocks - 1 : blocks;
}

std::string RichEditLines::Get(int index) const
{
    if (index < 0 || index >= Count())
        throw std::out_of_range("TRichEdit lines: index out of range");
    return edit_->document()->findBlockByNumber(index).text().toStdString();
}
