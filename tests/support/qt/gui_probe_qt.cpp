/*
 * Turns the program's controls into the Qt widgets behind them, so that tests read and press what
 * a user would see. The casts to the button and pane types are unchecked, so widgetOf must give
 * exactly those widgets.
 */
#include "gui_probe.h"
#include "platform/gui/button.h"
#include "platform/gui/form.h"
#include "platform/gui/qt/native.h"
#include "platform/gui/qt/pane_limit/pane_edit.h"
#include "platform/gui/rich_edit.h"

#include <QApplication>
#include <QPushButton>
#include <QTextBlock>
#include <QTextDocument>

namespace {

QPushButton* buttonOf(const TButton& button)
{
    return static_cast<QPushButton*>(widgetOf(button));
}

PaneEdit* editOf(const TRichEdit& pane)
{
    return static_cast<PaneEdit*>(widgetOf(pane));
}

} // namespace

std::string CaptionOf(const TButton& button)
{
    // The shown text has its ampersands doubled; the accessible name is
    // the caption as given.
    return buttonOf(button)->accessibleName().toStdString();
}

std::string CaptionOf(const TForm& form)
{
    return widgetOf(form)->windowTitle().toStdString();
}

void Click(TButton& button)
{
    buttonOf(button)->click();
}

std::string TextOf(const TRichEdit& pane)
{
    return editOf(pane)->toPlainText().toStdString();
}

std::vector<std::string> LinesOf(const TRichEdit& pane)
{
    const QTextDocument* document = editOf(pane)->document();
    std::vector<std::string> lines;
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next())
        lines.push_back(block.text().toStdString());
    // A text that ends in a line break has an empty last block, and an empty document still has
    // one block. One such block goes: "a\n" gives {"a"}, "a\n\n" gives {"a", ""}, and an empty
    // pane gives no lines.
    if (!lines.empty() && lines.back().empty())
        lines.pop_back();
    return lines;
}

int MaxLengthOf(const TRichEdit& pane)
{
    return static_cast<int>(editOf(pane)->MaxLength());
}

void ReplaceText(TRichEdit& pane, const std::string& text)
{
    editOf(pane)->setPlainText(toQString(text));
}

void ProcessMessages()
{
    QApplication::sendPostedEvents();
    QApplication::processEvents();
}
