#pragma once

// What the window must show after each step of a walk, from the program's
// rules alone and never from either back end's code: the names file's line
// rules and the list's 20 names, each failure's message with its full stop,
// the order of each command's steps, the pane's limit (16,384 characters, a
// line break counting two) and the line it refuses, typing that stops at
// the limit and a paste cut to fit, the error box that takes the keyboard
// and gives it back, and undo that never reaches past the program's own
// change of the pane.
//
// Where the rules leave the outcome to the toolkit or the desktop (how much
// one undo takes back, where a click puts the caret, which window the
// desktop gives the keyboard to once a box that took it from another
// program goes), the model says what must hold and takes what the window
// shows within that (Adopt).

#include "walk_step.h"
#include "window_view.h"

#include <optional>
#include <set>
#include <string>
#include <vector>

enum class Aspect { Pane, Selection, Box, BoxText, BoxOwner, Names, Keyboard, Focus };

const char* NameOf(Aspect aspect);

struct Disagreement {
    Aspect aspect;
    std::string detail;
};

class WindowModel {
public:
    static constexpr long long PaneLimit = 16384;
    static constexpr int ListCapacity = 20;

    // The window just made and shown, with the keyboard: an empty pane and
    // list, the focus on Read, and no Names.txt.
    WindowModel();

    // The step as it can be made now, or none where it cannot (a selection
    // while a box shows, OK with no box). Keys that would press a button
    // (Space and Enter on a focused button or on the box) are left out of
    // typing; a press by the pointer while a box shows comes from a screen
    // reader; OK is Enter where the box has the keyboard and a screen
    // reader's press where it has not; a selection's ends are put in the
    // pane.
    std::optional<Step> Applicable(const Step& step) const;

    // What the step, as Applicable made it, leads to.
    void Apply(const Step& step);

    // Where the window disagrees with the model, as the walk reads it after
    // the step.
    std::vector<Disagreement> Compare(const WindowView& view) const;
    // What the model leaves to the window, taken from it once it agrees: the
    // text and selection an undo or redo reached, and which window has the
    // keyboard where more than one may.
    void Adopt(const WindowView& view);

    // What the model holds, for a failure's report.
    std::string Describe() const;

    bool BoxShows() const { return box_.has_value(); }
    Keyboard KeyboardNow() const;
    Control FocusNow() const { return focus_; }
    std::size_t PaneLength() const { return pane_.size(); }

private:
    enum class File { Missing, Folder, Bytes, Held };

    void press(const Step& step);
    void read();
    void display();
    void atoZ();
    // The program's own change of the pane: no undo reaches past it, and the
    // caret waits at the end.
    void programChanged();
    // Appends a line; false, with the box showing, where the pane refuses it.
    bool add(const std::string& line);
    void fail(const std::string& message);

    void type(const std::string& text);
    void paste(const std::string& text);
    void erase(EraseKey key);
    void replaceSelection(const std::string& text);
    void answerBox(PressWay way);

    bool typesIntoPane() const;
    static long long lengthOf(const std::string& text);

    std::string pane_;
    std::size_t selectionStart_ = 0;
    std::size_t selectionEnd_ = 0;
    // The texts the user's edits have passed through since the program last
    // changed the pane: the only ones an undo or redo may reach.
    std::set<std::string> undoable_;
    // After an undo or redo, the text is the toolkit's to choose among
    // those; and so is the selection, after a click into the pane too.
    bool textKnown_ = true;
    bool selectionKnown_ = true;

    std::optional<std::string> box_;
    // Which window may have the keyboard: one, but where the model leaves
    // it to the desktop.
    std::set<Keyboard> keyboard_;
    Keyboard beforeBox_ = Keyboard::Form;
    Control focus_ = Control::Read;

    std::vector<std::string> names_;
    File file_ = File::Missing;
    std::string bytes_;
};
