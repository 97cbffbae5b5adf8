#include "modal_windows.h"
#include "native.h"
#include "platform/gui/form.h"

#include <QApplication>

void QtModalWindows::RememberFocus()
{
    active_ = QApplication::activeWindow();
    focus_ = QApplication::focusWidget();
    const TForm* owner = BoxOwner([this](const TForm& form) { return widgetOf(form) == active_; });
    owner_ = owner ? widgetOf(*owner) : nullptr;
    // With another program in front, the control to come back to is the
    // one the window last had: disabling the window takes it away.
    if (!focus_ && owner_)
        focus_ = owner_->focusWidget();
}

void QtModalWindows::DisableAll()
{
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (!window->isVisible() || !window->isEnabled())
            continue;
        window->setEnabled(false);
        disabled_.emplace_back(window);
        for (QTextEdit* edit : window->findChildren<QTextEdit*>()) {
            if (!edit->isReadOnly()) {
                edit->setReadOnly(true);
                readOnly_.emplace_back(edit);
            }
        }
    }
}

void QtModalWindows::EnableAgain() noexcept
{
    for (const QPointer<QTextEdit>& edit : readOnly_)
        if (edit)
            edit->setReadOnly(false);
    readOnly_.clear();
    for (const QPointer<QWidget>& window : disabled_)
        if (window)
            window->setEnabled(true);
    disabled_.clear();
}

bool QtModalWindows::UserIsHere() const noexcept
{
    // The toolkit lets the application go inactive only a moment after its
    // last window with the keyboard has: a box that had it just now counts.
    return QGuiApplication::applicationState() == Qt::ApplicationActive;
}

void QtModalWindows::RestoreFocus(bool toFront) noexcept
{
    // Not every desktop hands the focus back when a box closes; the window
    // the user was in gets it back here, with the control that had it (in
    // a window behind, the control it gets once the window comes back).
    if (active_ && toFront)
        active_->activateWindow();
    if (focus_)
        focus_->setFocus(Qt::OtherFocusReason);
}
