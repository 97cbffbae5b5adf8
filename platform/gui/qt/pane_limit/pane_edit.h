#pragma once

// Private to the Qt back end.

#include <QTextEdit>

class QKeyEvent;
class QMimeData;

// The toolkit's multi-line edit, held to the pane's limit whatever way text
// comes in. Typing past the limit does nothing, and a paste or a drop is
// cut to fit before it goes in. Anything else (a screen reader's insert or
// replace, an input method) is cut back where it came in, once the edit
// that brought it is over; the document cannot make that cut one undo step
// with the edit, so the undo history goes with it, and no undo or redo can
// bring the text back past the limit.
//
// While it is read-only (as while a box shows) a screen reader cannot edit
// it either: the toolkit's accessible text inserts, deletes and replaces in
// a read-only edit as in any other (measured with Qt 6.4, in process and
// over AT-SPI), so whatever such an edit changed is put back.
class PaneEdit : public QTextEdit {
public:
    explicit PaneEdit(QWidget* parent);

    // The text's length as the pane's limit counts it.
    long long Length() const;
    long long MaxLength() const { return maxLength_; }
    void SetMaxLength(long long characters) { maxLength_ = characters; }

protected:
    void changeEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void insertFromMimeData(const QMimeData* source) override;

private:
    // Characters that may still come in, in place of the selection.
    long long room() const;
    void changed(int from, int added);
    void cutBackToLimit();
    void putBack();

    long long maxLength_ = 0;
    // What came in since the last cut, as document positions; from < 0
    // when nothing is waiting.
    int from_ = -1;
    int end_ = -1;
    // The text while read-only.
    QString kept_;
    bool putBackWaiting_ = false;
};
