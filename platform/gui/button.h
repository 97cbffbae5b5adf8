#pragma once

#include "platform/gui/control.h"
#include "platform/gui/notify_event.h"

#include <string>

class TForm;

class TButton : public TControl {
public:
    explicit TButton(TForm& owner);

    // Shown as it stands: an ampersand makes no keyboard accelerator.
    void SetCaption(const std::string& caption);

    TNotifyEvent OnClick;
};
