#pragma once

// Private to platform/gui: every call from the toolkit into our handlers
// goes through here, so that no exception ever unwinds through its event loop.

#include "platform/gui/application.h"

#include <exception>
#include <utility>

template <typename Handler>
void dispatch(Handler&& handler) noexcept
{
    try {
        std::forward<Handler>(handler)();
    } catch (...) {
        TApplication::HandleException(std::current_exception());
    }
}
