#include "gui_probe.h"
#include "platform/gui/button.h"
#include "platform/gui/form.h"
#include "platform/gui/rich_edit.h"
#include "platform/gui/win32/control.h"
#include "platform/gui/win32/message_loop.h"
#include "platform/gui/win32/native.h"
#include "platform/gui/win32/rich_edit_quirks/plain_text.h"
#include "platform/strings.h"

namespace {

// The rich edit parts its paragraphs with CR, CR LF or LF, as it was given
// the text and as it is read.
std::vector<std::string> paragraphs(const std::string& text)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r' && text[i] != '\n')
            continue;
        lines.push_back(text.substr(start, i - start));
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    if (start < text.size())
        lines.push_back(text.substr(start));
    return lines;
}

} // namespace

std::string CaptionOf(const TButton& button)
{
    // The button's text has each ampersand doubled, so that none makes an
    // accelerator.
    const std::string text = WindowText(hwndOf(button));
    std::string caption;
    for (std::size_t i = 0; i < text.size(); ++i) {
        caption += text[i];
        if (text[i] == '&' && i + 1 < text.size() && text[i + 1] == '&')
            ++i;
    }
    return caption;
}

std::string CaptionOf(const TForm& form)
{
    return WindowText(hwndOf(form));
}

void Click(TButton& button)
{
    // What the button tells its form when it is pressed. BM_CLICK would go
    // through the mouse's path, which a hidden window does not take.
    HWND window = hwndOf(button);
    if (window && ::IsWindowEnabled(window))
        ::SendMessageA(::GetParent(window), WM_COMMAND, MAKEWPARAM(::GetDlgCtrlID(window), BN_CLICKED),
            reinterpret_cast<LPARAM>(window));
}

std::string TextOf(const TRichEdit& pane)
{
    const std::string text = WindowText(hwndOf(pane));
    std::string plain;
    plain.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            continue;
        plain += text[i] == '\r' ? '\n' : text[i];
    }
    return plain;
}

std::vector<std::string> LinesOf(const TRichEdit& pane)
{
    return paragraphs(WindowText(hwndOf(pane)));
}

int MaxLengthOf(const TRichEdit& pane)
{
    return pane.native().maxLength;
}

void ReplaceText(TRichEdit& pane, const std::string& text)
{
    pane.Lines().Clear();
    if (HWND window = hwndOf(pane); window && !text.empty())
        StreamPlainText(window, ShownText(text));
}

void ProcessMessages()
{
    ProcessPendingMessages();
}
