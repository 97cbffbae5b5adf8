#pragma once

// The program's pane where the form has it, on a form of its own, for the
// Qt back end's tests, which reach the pane's widget as the back end does.

#include "native.h"
#include "platform/gui/form.h"
#include "platform/gui/rich_edit.h"

#include "gui_session.h"

#include <QApplication>
#include <QTextEdit>

#include <memory>

struct PaneOnAForm {
    PaneOnAForm()
        : form(std::make_unique<TForm>(GuiSession::application()))
    {
        form->SetBounds(0, 0, 640, 400);
        pane = std::make_unique<TRichEdit>(*form);
        pane->SetBounds(192, 48, 185, 313);
        edit = static_cast<QTextEdit*>(widgetOf(*pane));
    }

    // Shown once every control has been made, as the program shows its form.
    void ShowForm()
    {
        form->Show();
        QApplication::processEvents();
    }

    std::unique_ptr<TForm> form;
    std::unique_ptr<TRichEdit> pane;
    QTextEdit* edit = nullptr;
};
