#pragma once

// Private to the Qt back end.

#include "platform/gui/modal_windows.h"

#include <QPointer>
#include <QTextEdit>
#include <QWidget>

#include <vector>

// The program's windows while a box shows. A modal box keeps the mouse and
// keyboard out of them, but not a screen reader's "press": they are
// disabled, so that a screen reader also hears they cannot be used. A
// disabled window's text edits still take a screen reader's edits through
// the toolkit's accessible text, which heeds only read-only: those are made
// read-only meanwhile.
class QtModalWindows : public ModalWindows {
public:
    void RememberFocus() override;
    void DisableAll() override;
    void EnableAgain() noexcept override;
    bool UserIsHere() const noexcept override;
    void RestoreFocus(bool toFront) noexcept override;

    // The window a box belongs to, as RememberFocus found it, if it still
    // exists.
    QWidget* Owner() const { return owner_.data(); }

private:
    QPointer<QWidget> owner_;
    QPointer<QWidget> active_;
    QPointer<QWidget> focus_;
    std::vector<QPointer<QWidget>> disabled_;
    std::vector<QPointer<QTextEdit>> readOnly_;
};
