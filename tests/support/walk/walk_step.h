#pragma once

// The walk's one vocabulary: what a user, a screen reader, another program
// and the names file's writers do to the window, step by step. Each back
// end carries the steps out in its own way (window_input.h); the model
// (window_model.h) says what each must lead to.

#include <ostream>
#include <string>
#include <vector>

enum class Command { Read, Display, AtoZ };

enum class StepKind {
    Press,        // a command's button
    Type,         // characters typed at the keyboard, '\n' being Enter
    Paste,        // the clipboard's text put there, then its paste key
    Select,       // the pane's selection set, as a drag of the mouse leaves it
    ClickPane,    // a click into the pane, which takes the focus there
    Erase,        // Backspace or Delete
    Undo,         // the undo key
    Redo,         // the redo key
    Ok,           // the error box answered
    TakeKeyboard, // another program's window comes to the front
    GiveBack,     // the user comes back to the program, as from a task bar
    WriteFile,    // Names.txt written anew with bytes
    RemoveFile,   // Names.txt removed
    MakeFolder,   // Names.txt replaced by a folder
    HoldFile,     // Names.txt, as it is, held open for writing by another program
};

// How a press comes in: the pointer's click, which brings the window to
// the front and the focus to the button; or a screen reader's press (on
// Windows, a click sent as a message), which moves neither.
enum class PressWay { Click, ScreenReader };

enum class EraseKey { Backspace, Delete };

struct Step {
    StepKind kind = StepKind::Press;
    Command command = Command::Read;
    PressWay way = PressWay::Click;
    EraseKey key = EraseKey::Backspace;
    // Type and Paste: the characters; WriteFile: the file's bytes.
    std::string text;
    // Select: anchor and end, taken modulo the pane's length plus one when
    // the step is made, so that a step kept from a longer run still selects.
    unsigned from = 0;
    unsigned to = 0;

    static Step Press(Command command, PressWay way = PressWay::Click);
    static Step Type(std::string text);
    static Step Paste(std::string text);
    static Step Select(unsigned from, unsigned to);
    static Step Erase(EraseKey key);
    static Step Of(StepKind kind);
    static Step Write(std::string bytes);

    // One line that names the step, with long text shortened.
    std::string Describe() const;
    // The step as the C++ that makes it, for a row of a table of cases.
    std::string AsCode() const;
};

using Steps = std::vector<Step>;

std::ostream& operator<<(std::ostream& out, const Step& step);

// Text for a report: line breaks and other control bytes escaped, runs of
// one character counted, and long text cut short.
std::string ShownText(const std::string& text);

// Text as C++: runs of one character written as std::string(count, 'c').
std::string TextAsCode(const std::string& text);
