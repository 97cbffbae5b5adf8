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

// The size the pane is made at, until its bounds come. Made lower than a
// line, Wine's rich edit did more when it was given its font, round trips to
// the server at every start (bench/win32/start_bench).
constexpr SIZE MadeSize {100, 100};

HWND makePane(const TForm& owner)
{
    // Multi-line, Enter makes a line break, no scroll bars; without
    // ES_AUTOHSCROLL and with a null target device it wraps at its right edge.
    HWND pane = CreateChildWindow("RICHEDIT", ES_MULTILINE | ES_WANTRETURN | ES_AUTOVSCROLL, WS_EX_CLIENTEDGE,
        owner, MadeSize);
    return pane;
}

} // namespace

TRichEdit::TRichEdit(TForm& owner)
    : TControl(std::make_unique<Native>(makePane(owner)))
    , lines_(std::make_unique<RichEditLines>(*this))
{
    GuardPane(hwndOf(*this));
    SetMaxLength(DefaultMaxLength);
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
