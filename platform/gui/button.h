#pragma once

#include "platform/gui/bounds.h"
#include "platform/gui/control.h"
#include "platform/gui/notify_event.h"

#include <string>

class TForm;

class TButton : public TControl {
public:
    explicit TButton(TForm& owner);
    // Made from its design, as if its caption and bounds were set in turn
    // once it was made.
    TButton(TForm& owner, const std::string& caption, const TBounds& bounds);

    // Shown as it stands: an ampersand makes no keyboard accelerator.
    void SetCaption(const std::string& caption);

    TNotifyEvent OnClick;
};
