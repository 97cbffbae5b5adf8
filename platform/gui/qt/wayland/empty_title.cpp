#include "empty_title.h"

#include <QEvent>
#include <QGuiApplication>
#include <QWidget>

namespace {

// A title of one NUL character is not empty to the toolkit, so it adds no
// name of its own; the Wayland library sends a title as C text, which ends
// before that character: the compositor is told an empty title, and a
// screen reader, also reached as C text, hears an empty caption.
void titleEmpty(QWidget& window)
{
    if (window.windowTitle().isEmpty())
        window.setWindowTitle(QString(QChar(0)));
}

const QString watcherName = QStringLiteral("EmptyTitle");

} // namespace

EmptyTitle::EmptyTitle(QWidget* window)
    : QObject(window)
{
    setObjectName(watcherName);
}

void EmptyTitle::Keep(QWidget* window)
{
    if (!QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
        return;
    if (window->findChild<QObject*>(watcherName, Qt::FindDirectChildrenOnly))
        return;
    window->installEventFilter(new EmptyTitle(window));
    titleEmpty(*window);
}

bool EmptyTitle::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::WindowTitleChange)
        titleEmpty(*static_cast<QWidget*>(watched));
    return false;
}
