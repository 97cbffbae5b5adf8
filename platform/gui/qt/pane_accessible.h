#pragma once

// Private to the Qt back end.

#include <QAccessibleWidget>

class QTextCursor;
class QTextEdit;

// What a screen reader sees of a multi-line edit, and may do with it. The
// toolkit's own lets a screen reader edit the text even while the edit is
// disabled, as it is while a box shows; this one edits only what the user
// could edit by keyboard at that moment.
class PaneAccessible : public QAccessibleWidget,
                       public QAccessibleTextInterface,
                       public QAccessibleEditableTextInterface {
public:
    explicit PaneAccessible(QTextEdit* edit);

    // Makes every multi-line edit of the program use this interface.
    static void Install();

    void* interface_cast(QAccessible::InterfaceType type) override;
    QAccessible::State state() const override;
    QString text(QAccessible::Text which) const override;

    void selection(int index, int* start, int* end) const override;
    int selectionCount() const override;
    void addSelection(int start, int end) override;
    void removeSelection(int index) override;
    void setSelection(int index, int start, int end) override;
    int cursorPosition() const override;
    void setCursorPosition(int position) override;
    QString text(int start, int end) const override;
    int characterCount() const override;
    QRect characterRect(int offset) const override;
    int offsetAtPoint(const QPoint& point) const override;
    void scrollToSubstring(int start, int end) override;
    QString attributes(int offset, int* start, int* end) const override;

    void deleteText(int start, int end) override;
    void insertText(int offset, const QString& text) override;
    void replaceText(int start, int end, const QString& text) override;

private:
    QTextEdit* edit() const;
    bool editable() const;
    // A cursor over the document from start to end, both kept inside it.
    QTextCursor span(int start, int end) const;
};
