#pragma once

// What the window shows at one moment, as the walk reads it from the real
// window (window_input.h) and as the model says it must be
// (window_model.h).

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

// The window that has the keyboard: the program's form, its error box,
// another program's window; or none of them, as for a moment while one
// closes.
enum class Keyboard { Form, Box, Other, Nobody };

// The form's control that has the focus, or would get it back.
enum class Control { Read, Display, AtoZ, Pane };

const char* NameOf(Keyboard keyboard);
const char* NameOf(Control control);

struct WindowView {
    // The pane's text, a line break as '\n', and its selection as positions
    // in that text.
    std::string pane;
    std::size_t selectionStart = 0;
    std::size_t selectionEnd = 0;

    bool boxShows = false;
    std::string boxText;
    // Whether the box belongs to the form: the desktop shows it over the
    // form, and finds it from there.
    bool boxOwnedByForm = false;

    Keyboard keyboard = Keyboard::Nobody;
    // The form's focused control, when the form has the keyboard.
    std::optional<Control> focus;

    // Entries 1 to iCount of the name list.
    std::vector<std::string> names;
};
