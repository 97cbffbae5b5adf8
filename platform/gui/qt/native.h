#pragma once

// Private to platform/gui: how our controls reach their widgets.

#include "platform/gui/control.h"

#include <QPointer>
#include <QWidget>

struct TControl::Native {
    explicit Native(QWidget* w)
        : widget(w)
    {
    }
    ~Native() { delete widget.data(); }

    // QPointer: a child widget may already be gone with its parent.
    QPointer<QWidget> widget;
};

inline QWidget* widgetOf(const TControl& control)
{
    return control.native().widget.data();
}

inline QString toQString(const std::string& bytes)
{
    // Undecodable bytes become U+FFFD on screen; the caller's bytes stay as they are.
    return QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
}
