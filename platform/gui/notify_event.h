#pragma once

#include <functional>

// What a control calls when its event happens.
using TNotifyEvent = std::function<void()>;

// Binds a handler method of a form, as in OnClick = Handler(this, &TForm1::btnReadClick).
template <typename Form>
TNotifyEvent Handler(Form* form, void (Form::*method)())
{
    return [form, method] { (form->*method)(); };
}
