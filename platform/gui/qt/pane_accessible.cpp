/*
 * Gives assistive technology the text, caret and selection of a QTextEdit, and lets it edit them,
 * through Qt's accessibility interfaces. Install registers a factory through which Qt gets one of
 * these objects for an edit. Offsets are document positions, and most methods turn them into a
 * cursor with span, which keeps them inside the text. Reading and selecting work in any state,
 * while the methods that change text first ask editable.
 */
#include "pane_accessible.h"

#include <QFontMetrics>
#include <QScrollBar>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

#include <algorithm>

namespace {

// Qt tries an object's class name and then those of its base classes, so subclasses of QTextEdit
// get here too. A null result leaves the object to other factories; a returned interface belongs
// to Qt.
QAccessibleInterface* paneFactory(const QString& className, QObject* object)
{
    if (className == QLatin1String("QTextEdit"))
        if (auto* edit = qobject_cast<QTextEdit*>(object))
            return new PaneAccessible(edit);
    return nullptr;
}

} // namespace

PaneAccessible::PaneAccessible(QTextEdit* edit)
    : QAccessibleWidget(edit, QAccessible::EditableText)
{
}

void PaneAccessible::Install()
{
    // A static local is initialised once, so repeated calls to Install register the factory a
    // single time.
    static const bool installed = [] {
        QAccessible::installFactory(paneFactory);
        return true;
    }();
    (void)installed;
}

QTextEdit* PaneAccessible::edit() const
{
    // The cast holds because the constructor accepts nothing but a QTextEdit.
    return static_cast<QTextEdit*>(widget());
}

bool PaneAccessible::editable() const
{
    // Asked afresh at each call, so it follows the edit as it is disabled or made read-only and
    // back.
    return edit()->isEnabled() && !edit()->isReadOnly();
}

// A negative end means the end of the text. In a text of 10 characters, (3, -1) spans 3 to 10 and
// (12, 15) is empty at 10. The limits matter because QTextCursor ignores a position outside the
// document and would stay where it was.
QTextCursor PaneAccessible::span(int start, int end) const
{
    QTextCursor cursor(edit()->document());
    const int last = characterCount();
    cursor.setPosition(std::clamp(start, 0, last));
    cursor.setPosition(std::clamp(end < 0 ? last : end, 0, last), QTextCursor::KeepAnchor);
    return cursor;
}

void* PaneAccessible::interface_cast(QAccessible::InterfaceType type)
{
    // Each base class has its own address within the object, and a void pointer carries no type,
    // so the cast must pick the right base before the pointer is returned.
    if (type == QAccessible::TextInterface)
        return static_cast<QAccessibleTextInterface*>(this);
    if (type == QAccessible::EditableTextInterface)
        return static_cast<QAccessibleEditableTextInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
}

QAccessible::State PaneAccessible::state() const
{
    QAccessible::State state = QAccessibleWidget::state();
    state.multiLine = true;
    state.selectableText = true;
    state.editable = editable();
    state.readOnly = !editable();
    return state;
}

QString PaneAccessible::text(QAccessible::Text which) const
{
    if (which == QAccessible::Value)
        return edit()->toPlainText();
    return QAccessibleWidget::text(which);
}

// An edit has one selection at most, so an index other than 0 reports an empty range.
void PaneAccessible::selection(int index, int* start, int* end) const
{
    const QTextCursor cursor = edit()->textCursor();
    const bool selected = index == 0 && cursor.hasSelection();
    *start = selected ? cursor.selectionStart() : 0;
    *end = selected ? cursor.selectionEnd() : 0;
}

int PaneAccessible::selectionCount() const
{
    return edit()->textCursor().hasSelection() ? 1 : 0;
}

void PaneAccessible::addSelection(int start, int end)
{
    // With room for only one selection, adding one replaces what was selected.
    setSelection(0, start, end);
}

void PaneAccessible::removeSelection(int index)
{
    if (index != 0)
        return;
    QTextCursor cursor = edit()->textCursor();
    cursor.clearSelection();
    // textCursor hands out a copy, so the change takes effect only once it is set back. The caret
    // stays where it was.
    edit()->setTextCursor(cursor);
}

void PaneAccessible::setSelection(int index, int start, int end)
{
    if (index == 0)
        edit()->setTextCursor(span(start, end));
}

int PaneAccessible::cursorPosition() const
{
    return edit()->textCursor().position();
}

void PaneAccessible::setCursorPosition(int position)
{
    edit()->setTextCursor(span(position, position));
}

QString PaneAccessible::text(int start, int end) const
{
    // Paragraph breaks come out as U+2029 here, not as the newlines toPlainText gives.
    return span(start, end).selectedText();
}

// The last caret position, which leaves out the document's final break: 3 for "abc".
int PaneAccessible::characterCount() const
{
    QTextCursor cursor(edit()->document());
    cursor.movePosition(QTextCursor::End);
    return cursor.position();
}

QRect PaneAccessible::characterRect(int offset) const
{
    const QTextCursor at = span(offset, offset);
    // The caret's rectangle gives the place and height but not the character's width, which is
    // measured from the font. At the end of the text there is no character, and the width is 1.
    // The result is moved from viewport to screen coordinates.
    QRect rect = edit()->cursorRect(at);
    const QString character = text(offset, offset + 1);
    rect.setWidth(character.isEmpty() ? 1 : QFontMetrics(edit()->currentFont()).horizontalAdvance(character));
    return rect.translated(edit()->viewport()->mapToGlobal(QPoint(0, 0)));
}

int PaneAccessible::offsetAtPoint(const QPoint& point) const
{
    const QPoint inside = edit()->viewport()->mapFromGlobal(point);
    if (!edit()->viewport()->rect().contains(inside))
        return -1;
    // Inside the viewport, a point off the text still gets the nearest position.
    return edit()->cursorForPosition(inside).position();
}

void PaneAccessible::scrollToSubstring(int start, int end)
{
    // ensureCursorVisible follows the edit's own cursor, so that cursor is lent to the end and
    // then the start, and given back with its selection.
    const QTextCursor saved = edit()->textCursor();
    edit()->setTextCursor(span(end, end));
    edit()->ensureCursorVisible();
    edit()->setTextCursor(span(start, start));
    edit()->ensureCursorVisible();
    edit()->setTextCursor(saved);
}

QString PaneAccessible::attributes(int offset, int* start, int* end) const
{
    // The pane is plain text: one run, no attributes of its own.
    (void)offset;
    *start = 0;
    *end = characterCount();
    return {};
}

void PaneAccessible::deleteText(int start, int end)
{
    // Needed because a cursor changes the document directly, whatever the edit's read-only state.
    if (!editable())
        return;
    span(start, end).removeSelectedText();
}

void PaneAccessible::insertText(int offset, const QString& text)
{
    if (!editable())
        return;
    // An offset past the end appends.
    span(offset, offset).insertText(text);
}

void PaneAccessible::replaceText(int start, int end, const QString& text)
{
    if (!editable())
        return;
    // Inserting over a selection replaces it, and undo takes both back in one step.
    span(start, end).insertText(text);
}
