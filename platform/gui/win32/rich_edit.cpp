#include "platform/gui/rich_edit.h"
#include "platform/gui/dispatch.h"
#include "platform/gui/form.h"
#include "control.h"
#include "native.h"
#include "rich_edit_lines.h"
#include "pane_limit/pane_guard.h"
#include "rich_edit_quirks/plain_text.h"

#include <richedit.h>

namespace {

// Multi-line, Enter makes a line break, no scroll bars; without
// ES_AUTOHSCROLL and with a null target device it wraps at its right edge.
constexpr DWORD PaneStyle = ES_MULTILINE | ES_WANTRETURN | ES_AUTOVSCROLL;

// Guarded and held to the limit, however it was made.
void madeReady(TRichEdit& pane)
{
    GuardPane(hwndOf(pane));
    pane.SetMaxLength(TRichEdit::DefaultMaxLength);
}

} // namespace

TRichEdit::TRichEdit(TForm& owner)
    : TControl(std::make_unique<Native>(CreateChildWindow("RICHEDIT", PaneStyle, WS_EX_CLIENTEDGE, owner)))
    , lines_(std::make_unique<RichEditLines>(*this))
{
    madeReady(*this);
}

// Made at its place, rather than made and then moved there: under Wine the
// move, and a rich edit made lower than a line given its font, are round
// trips to the server, which the start paid (bench/win32/start_bench).
TRichEdit::TRichEdit(TForm& owner, const TBounds& bounds)
    : TControl(std::make_unique<Native>(
          CreateChildWindow("RICHEDIT", PaneStyle, WS_EX_CLIENTEDGE, owner, bounds, "")))
    , lines_(std::make_unique<RichEditLines>(*this))
{
    KeepBounds(*this, bounds);
    madeReady(*this);
}

TRichEdit::~TRichEdit() = default;

TStrings& TRichEdit::Lines()
{
    return *lines_;
}

void TRichEdit::SetMaxLength(int characters)
{
    native().maxLength = characters;
    if (HWND pane = hwndOf(*this))
        ::SendMessageA(pane, EM_EXLIMITTEXT, 0, characters);
}

void TRichEdit::SetAccessibleName(const std::string&)
{
    // Not carried out on Win32: a screen reader names an edit control by the
    // label before it, and a label-less one only through oleacc's
    // IAccPropServices, which Wine, where this back end is tested, does not
    // implement. The pane goes unnamed rather than named by untested code.
}
