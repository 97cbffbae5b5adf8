/*
 * Holds a plain-text edit to a maximum length. Typing, pastes and drops are measured against
 * room() beforehand; other insertions are noticed through the document's contentsChange signal,
 * which records their span and queues a cut. While read-only, the same signal queues the return of
 * the text changeEvent saved. Both repairs run from the event loop, so the document can briefly
 * hold the unwanted text.
 */
#include "pane_edit.h"
#include "platform/gui/pane_limit.h"

#include <QKeyEvent>
#include <QMimeData>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>
#include <string_view>

namespace {

// Borrows the string's buffer: the view is good only while text lives unchanged.
std::u16string_view unitsOf(const QString& text)
{
    return {reinterpret_cast<const char16_t*>(text.utf16()), static_cast<std::size_t>(text.size())};
}

} // namespace

PaneEdit::PaneEdit(QWidget* parent)
    : QTextEdit(parent)
{
    setAcceptRichText(false);
    setLineWrapMode(QTextEdit::WidgetWidth);
    setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Tab walks on to the next control, as in any dialog.
    setTabChangesFocus(true);
    connect(document(), &QTextDocument::contentsChange, this,
        [this](int from, int, int added) { changed(from, added); });
}

long long PaneEdit::Length() const
{
    // characterCount holds a separator after every paragraph, the last one
    // included; between two paragraphs it is a line break.
    const QTextDocument* text = document();
    // For "ab" and "cd" on two lines: 6 - 2 = 4 characters, and 2 - 1 = 1 line break.
    return PaneLimit::Length(text->characterCount() - text->blockCount(), text->blockCount() - 1);
}

long long PaneEdit::room() const
{
    return PaneLimit::Room(Length(), PaneLimit::Length(unitsOf(textCursor().selectedText())), maxLength_);
}

void PaneEdit::keyPressEvent(QKeyEvent* event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    const QString typed = enter ? QStringLiteral("\n") : event->text();
    // Half a surrogate pair is not printable by itself, yet belongs to a typed character.
    // Backspace and the like give control characters, so they still reach the toolkit when the
    // pane is full.
    const bool printable = !typed.isEmpty()
        && std::all_of(typed.begin(), typed.end(), [](QChar c) { return c.isPrint() || c.isSurrogate(); });
    if (!isReadOnly() && (enter || printable) && PaneLimit::Length(unitsOf(typed)) > room()) {
        event->accept();
        return;
    }
    QTextEdit::keyPressEvent(event);
}

void PaneEdit::insertFromMimeData(const QMimeData* source)
{
    // Plain text only: the pane takes no markup.
    const QString text = source->text();
    const auto fitting = static_cast<qsizetype>(PaneLimit::FittingUnits(unitsOf(text), room()));
    if (fitting == text.size()) {
        QTextEdit::insertFromMimeData(source);
        return;
    }
    QMimeData cut;
    cut.setText(text.left(fitting));
    QTextEdit::insertFromMimeData(&cut);
}

void PaneEdit::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::ReadOnlyChange)
        kept_ = isReadOnly() ? toPlainText() : QString();
    QTextEdit::changeEvent(event);
}

// Each cut or putting back waits until the edit that called for it is over.
void PaneEdit::changed(int from, int added)
{
    if (isReadOnly()) {
        if (!putBackWaiting_)
            QMetaObject::invokeMethod(this, [this] { putBack(); }, Qt::QueuedConnection);
        putBackWaiting_ = true;
        return;
    }
    if (added <= 0 || Length() <= maxLength_)
        return;
    const bool waiting = from_ >= 0;
    // Edits waiting together share one span: 3 characters at 5, then 2 at 10, give 5 to 12.
    from_ = waiting ? std::min(from_, from) : from;
    end_ = waiting ? std::max(end_, from + added) : from + added;
    if (!waiting)
        QMetaObject::invokeMethod(this, [this] { cutBackToLimit(); }, Qt::QueuedConnection);
}

void PaneEdit::putBack()
{
    putBackWaiting_ = false;
    // setPlainText signals a change too, queuing one more putBack, which finds the text equal and
    // stops.
    if (isReadOnly() && toPlainText() != kept_)
        setPlainText(kept_);
}

void PaneEdit::cutBackToLimit()
{
    const int from = from_;
    const int end = std::clamp(end_, 0, document()->characterCount() - 1);
    // Reset before the removal below, whose own change signal comes back into changed().
    from_ = end_ = -1;
    if (Length() <= maxLength_)
        return;
    QTextCursor came(document());
    came.setPosition(std::clamp(from, 0, end));
    came.setPosition(end, QTextCursor::KeepAnchor);
    const QString text = came.selectedText();
    const long long room = PaneLimit::Room(Length(), PaneLimit::Length(unitsOf(text)), maxLength_);
    // Keeps the start of what came in and selects the rest for removal: with room for 5 of 10
    // plain letters, the last 5 go.
    came.setPosition(came.anchor() + static_cast<int>(PaneLimit::FittingUnits(unitsOf(text), room)));
    came.setPosition(end, QTextCursor::KeepAnchor);
    came.removeSelectedText();
    document()->clearUndoRedoStacks();
}
