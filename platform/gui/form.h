#pragma once

#include "platform/gui/color.h"
#include "platform/gui/control.h"
#include "platform/gui/font.h"
#include "platform/gui/form_design.h"
#include "platform/gui/notify_event.h"

#include <initializer_list>
#include <string>

class TApplication;

// A top-level window. The application owns it; it owns its controls.
class TForm : public TControl {
public:
    explicit TForm(TApplication& owner);
    // Made from its design, as if its caption, bounds and colour were set
    // in turn once it was made.
    TForm(TApplication& owner, const TFormDesign& design);
    ~TForm() override;

    void SetCaption(const std::string& caption);
    void SetColor(TColor color);
    // Falls back to the system's sans-serif when the family is not installed.
    void SetFont(const TFont& font);
    // Tab walks the controls in the order given.
    void SetTabOrder(std::initializer_list<TControl*> controls);

    void Show();

    TNotifyEvent OnCreate;

protected:
    friend class TApplication;
    // Runs OnCreate once the form and all its controls exist.
    void DoCreate();
};
