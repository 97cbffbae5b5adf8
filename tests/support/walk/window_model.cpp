/*
 * Predicts what the window must show by carrying each step out on plain strings, sets and flags. A
 * step goes through Applicable, which fits it to the present state or drops it, then Apply, which
 * changes the state; Compare then lists where a view of the real window differs, and Adopt fills
 * in what was left open. That order matters: after an undo, a click into the pane or an answered
 * box, the text, selection or keyboard may be undecided until Adopt settles it, and the next
 * step's handling relies on settled values.
 */
#include "window_model.h"
#include "reference_lines.h"

#include <algorithm>
#include <sstream>

const char* NameOf(Keyboard keyboard)
{
    switch (keyboard) {
    case Keyboard::Form:
        return "the form";
    case Keyboard::Box:
        return "the box";
    case Keyboard::Other:
        return "another program's window";
    case Keyboard::Nobody:
        return "no window";
    }
    // Reached only by a value outside the enumeration; with no default in the switch, a compiler
    // can warn when a new enumerator is left out.
    return "?";
}

const char* NameOf(Control control)
{
    switch (control) {
    case Control::Read:
        return "Read";
    case Control::Display:
        return "Display";
    case Control::AtoZ:
        return "AtoZ";
    case Control::Pane:
        return "the pane";
    }
    return "?";
}

const char* NameOf(Aspect aspect)
{
    switch (aspect) {
    case Aspect::Pane:
        return "pane";
    case Aspect::Selection:
        return "selection";
    case Aspect::Box:
        return "box";
    case Aspect::BoxText:
        return "box text";
    case Aspect::BoxOwner:
        return "box owner";
    case Aspect::Names:
        return "names";
    case Aspect::Keyboard:
        return "keyboard";
    case Aspect::Focus:
        return "focus";
    }
    return "?";
}

namespace {

// The quotes make an empty text, or one ending in spaces, visible in a report.
std::string shown(const std::string& text)
{
    std::string out = "\"";
    out += ShownText(text);
    out += '"';
    return out;
}

std::string shown(const std::vector<std::string>& names)
{
    std::string out = "[";
    for (std::size_t i = 0; i < names.size(); ++i)
        out += (i ? ", " : "") + shown(names[i]);
    return out + "]";
}

// Names compared by their bytes, each unsigned, the shorter first where one
// begins the other.
bool before(const std::string& a, const std::string& b)
{
    // Plain char may be signed, and then a byte such as 0xE9 would be negative and sort before
    // 'A'; the casts put it after 'z'.
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
        [](char x, char y) { return static_cast<unsigned char>(x) < static_cast<unsigned char>(y); });
}

// The message as the box shows it: a full stop added unless it ends in a
// byte at or below '.'.
std::string boxText(const std::string& message)
{
    // "I/O error 32" ends in '2', which is above '.', and gains a full stop; a message ending in
    // '!' or already in '.' stays as it is. The emptiness test comes first because back() needs at
    // least one character.
    if (!message.empty() && static_cast<unsigned char>(message.back()) > '.')
        return message + ".";
    return message;
}

const char* TooManyNames = "Too many names: only the first 20 of Names.txt were read";

} // namespace

// The empty text counts as already held, so undoing the user's first edits back to an empty pane
// is allowed before any command has run.
WindowModel::WindowModel()
    : undoable_ {std::string()}
    , keyboard_ {Keyboard::Form}
{
}

Keyboard WindowModel::KeyboardNow() const
{
    // While two windows are possible this answers Nobody, so nothing is taken to type into the
    // pane until Adopt has narrowed the set to one.
    return keyboard_.size() == 1 ? *keyboard_.begin() : Keyboard::Nobody;
}

long long WindowModel::lengthOf(const std::string& text)
{
    // Each '\n' is one character in the string but two towards the limit: "a\nb" has size 3 and
    // length 4. Positions in the selection use the string's size, not this length.
    return static_cast<long long>(text.size() + static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')));
}

bool WindowModel::typesIntoPane() const
{
    return !box_ && KeyboardNow() == Keyboard::Form && focus_ == Control::Pane;
}

std::optional<Step> WindowModel::Applicable(const Step& step) const
{
    // Kinds without a case of their own pass unchanged. A paste or an erase that cannot reach the
    // pane is still made on the window, and the model expects it to change nothing.
    Step made = step;
    switch (step.kind) {
    case StepKind::Press:
        if (box_)
            made.way = PressWay::ScreenReader;
        return made;
    case StepKind::Type: {
        // Space and Enter press the focused button, or the box's OK.
        const bool keysPress = box_ ? KeyboardNow() == Keyboard::Box
                                    : KeyboardNow() == Keyboard::Form && focus_ != Control::Pane;
        // With a button focused, "a b\n" becomes "ab", and a text of only spaces and breaks leaves
        // no step at all. When another program's window has the keyboard nothing is removed, as
        // the keys press nothing here.
        if (keysPress)
            std::erase_if(made.text, [](char c) { return c == ' ' || c == '\n'; });
        if (made.text.empty())
            return std::nullopt;
        return made;
    }
    case StepKind::ClickPane:
        if (box_)
            return std::nullopt;
        return made;
    case StepKind::Select: {
        if (box_)
            return std::nullopt;
        // One more than the text's size, because the place after the last character is a valid
        // end; it also keeps the divisor above zero for an empty pane. With 5 characters, 5 stays
        // 5 and 7 becomes 1.
        const auto size = static_cast<unsigned>(pane_.size()) + 1;
        made.from = step.from % size;
        made.to = step.to % size;
        return made;
    }
    case StepKind::Ok:
        if (!box_)
            return std::nullopt;
        made.way = KeyboardNow() == Keyboard::Box ? PressWay::Click : PressWay::ScreenReader;
        return made;
    case StepKind::GiveBack:
        if (KeyboardNow() != Keyboard::Other)
            return std::nullopt;
        return made;
    default:
        return made;
    }
}

void WindowModel::Apply(const Step& step)
{
    switch (step.kind) {
    case StepKind::Press:
        press(step);
        break;
    case StepKind::Type:
        type(step.text);
        break;
    case StepKind::Paste:
        paste(step.text);
        break;
    case StepKind::Select:
        // The ends may come in either order: from 5 to 2 is kept as 2 to 5, since the rest of the
        // model relies on the start not lying after the end.
        selectionStart_ = std::min(step.from, step.to);
        selectionEnd_ = std::max(step.from, step.to);
        break;
    case StepKind::ClickPane:
        keyboard_ = {Keyboard::Form};
        focus_ = Control::Pane;
        // The text is still known after a click, only the caret's place is not, so Compare goes on
        // checking the pane in full.
        selectionKnown_ = false;
        break;
    case StepKind::Erase:
        erase(step.key);
        break;
    case StepKind::Undo:
    case StepKind::Redo:
        // The text, and where the caret goes, are taken from the window
        // (Adopt) once Compare has found it among those allowed.
        if (typesIntoPane())
            textKnown_ = selectionKnown_ = false;
        break;
    case StepKind::Ok:
        answerBox(step.way);
        break;
    case StepKind::TakeKeyboard:
        keyboard_ = {Keyboard::Other};
        break;
    case StepKind::GiveBack:
        // A box that still shows gets the keyboard rather than the form behind it; the form's
        // focused control stays as it was.
        keyboard_ = {box_ ? Keyboard::Box : Keyboard::Form};
        break;
    case StepKind::WriteFile:
        file_ = File::Bytes;
        bytes_ = step.text;
        break;
    case StepKind::RemoveFile:
        file_ = File::Missing;
        break;
    case StepKind::MakeFolder:
        file_ = File::Folder;
        break;
    case StepKind::HoldFile:
        // A writer creates a missing file; a folder it cannot open.
        if (file_ == File::Missing) {
            file_ = File::Held;
            bytes_.clear();
        } else if (file_ == File::Bytes) {
            file_ = File::Held;
        }
        break;
    }
}

void WindowModel::press(const Step& step)
{
    // While a box shows the window is disabled, for screen readers too.
    if (box_)
        return;
    // A click moves the keyboard and focus before the command runs, as fail records who had the
    // keyboard. If Read is clicked while another program has it and the file is missing, the box
    // must give it back to the form. A screen reader's press moves neither.
    if (step.way == PressWay::Click) {
        keyboard_ = {Keyboard::Form};
        focus_ = step.command == Command::Read ? Control::Read
            : step.command == Command::Display ? Control::Display
                                               : Control::AtoZ;
    }
    switch (step.command) {
    case Command::Read:
        read();
        break;
    case Command::Display:
        display();
        break;
    case Command::AtoZ:
        atoZ();
        break;
    }
}

void WindowModel::read()
{
    // Emptied before the file is looked at, so a read that fails leaves no names from an earlier
    // one.
    names_.clear();
    switch (file_) {
    case File::Missing:
        fail("File not found");
        return;
    case File::Folder:
        fail("File access denied");
        return;
    case File::Held:
        fail("I/O error 32");
        return;
    case File::Bytes:
        break;
    }
    std::vector<std::string> lines = ReferenceLines(bytes_);
    // Exactly 20 lines pass without a box. With 23, the first 20 are kept and the box shows as
    // well, so this failure, unlike the others, leaves a filled list.
    if (lines.size() > static_cast<std::size_t>(ListCapacity)) {
        lines.resize(ListCapacity);
        names_ = lines;
        fail(TooManyNames);
        return;
    }
    names_ = lines;
}

void WindowModel::display()
{
    // Stops at the first line the pane refuses, so one box shows at most; the lines added before
    // it stay.
    for (const std::string& name : names_)
        if (!add(name))
            return;
}

void WindowModel::atoZ()
{
    // Clearing an empty pane is no change, so the texts an undo may reach are kept: after typing
    // "x" and erasing it, this command with an empty list still lets an undo bring "x" back.
    if (!pane_.empty()) {
        pane_.clear();
        programChanged();
    }
    // The list itself is sorted, not a copy, so a later Display shows the names in this order too.
    std::sort(names_.begin(), names_.end(), before);
    display();
}

void WindowModel::programChanged()
{
    // Replaces the whole set rather than adding to it, which is what bars an undo from reaching
    // earlier texts.
    undoable_ = {pane_};
    selectionStart_ = selectionEnd_ = pane_.size();
    textKnown_ = selectionKnown_ = true;
}

bool WindowModel::add(const std::string& line)
{
    // A break goes in first when the user's typing left the last line open. With "ab" in the pane
    // and the name "Bob", the new length is 2 + 2 + 3 + 2 = 9, which is also the length of the
    // resulting "ab\nBob\n". A line that brings it to exactly the limit is accepted; a refused one
    // leaves pane, selection and undo texts untouched.
    const bool breakFirst = !pane_.empty() && pane_.back() != '\n';
    const long long after = lengthOf(pane_) + (breakFirst ? 2 : 0) + static_cast<long long>(line.size()) + 2;
    if (after > PaneLimit) {
        fail("RichEdit line insertion error");
        return false;
    }
    pane_ += (breakFirst ? "\n" : "") + line + "\n";
    programChanged();
    return true;
}

void WindowModel::fail(const std::string& message)
{
    box_ = boxText(message);
    // Must be taken before keyboard_ is overwritten below, or the box itself would be remembered
    // as the one to give the keyboard back to.
    beforeBox_ = KeyboardNow();
    // Even where a screen reader pressed the button while another program's
    // window had the keyboard: the one who pressed it is to hear what went
    // wrong.
    keyboard_ = {Keyboard::Box};
}

void WindowModel::answerBox(PressWay way)
{
    box_.reset();
    if (way == PressWay::ScreenReader)
        return; // the keyboard stays with the window that has it
    // Back to the window and control that had it before the box; another
    // program's window gets it back only as the desktop chooses.
    if (beforeBox_ == Keyboard::Other)
        keyboard_ = {Keyboard::Other, Keyboard::Form};
    else
        keyboard_ = {Keyboard::Form};
}

void WindowModel::type(const std::string& text)
{
    if (!typesIntoPane())
        return;
    // One character at a time, so that each text on the way enters the undo set, however many
    // characters the toolkit takes back at once.
    for (const char c : text) {
        const std::string typed(1, c);
        // The selected text counts as room, since the typed character replaces it. With 1 left, a
        // line break needing 2 is skipped, but a letter after it still goes in.
        const long long room
            = PaneLimit - lengthOf(pane_) + lengthOf(pane_.substr(selectionStart_, selectionEnd_ - selectionStart_));
        // Typing past the limit does nothing.
        if (lengthOf(typed) > room)
            continue;
        replaceSelection(typed);
    }
}

void WindowModel::paste(const std::string& text)
{
    if (!typesIntoPane())
        return;
    long long room
        = PaneLimit - lengthOf(pane_) + lengthOf(pane_.substr(selectionStart_, selectionEnd_ - selectionStart_));
    std::size_t fits = 0;
    // Unlike typing, this stops at the first character that does not fit: with room for 1, pasting
    // "\na" adds nothing, not even the letter.
    while (fits < text.size() && lengthOf(text.substr(fits, 1)) <= room) {
        room -= lengthOf(text.substr(fits, 1));
        ++fits;
    }
    // Cut to what fits; a paste of which nothing fits does nothing, as
    // typing past the limit does.
    if (fits > 0)
        replaceSelection(text.substr(0, fits));
}

void WindowModel::erase(EraseKey key)
{
    if (!typesIntoPane())
        return;
    // With no selection, the key selects the one character beside the caret, which is then removed
    // like any selection; a line break goes whole, being one '\n' here. At the pane's edge there
    // is nothing to take and the undo set stays as it is.
    if (selectionStart_ == selectionEnd_) {
        if (key == EraseKey::Backspace && selectionStart_ > 0)
            --selectionStart_;
        else if (key == EraseKey::Delete && selectionEnd_ < pane_.size())
            ++selectionEnd_;
        else
            return;
    }
    replaceSelection("");
}

void WindowModel::replaceSelection(const std::string& text)
{
    // Needs start <= end <= size, as substr throws for a start past the end. The caret then lands
    // behind the new text: "XY" over 2 to 5 leaves it at 4.
    pane_ = pane_.substr(0, selectionStart_) + text + pane_.substr(selectionEnd_);
    selectionStart_ = selectionEnd_ = selectionStart_ + text.size();
    undoable_.insert(pane_);
}

// The order of the checks matters: the walk takes the first disagreement's aspect as the kind of
// failure. A selection is judged only when the text agrees, since positions in another text mean
// nothing.
std::vector<Disagreement> WindowModel::Compare(const WindowView& view) const
{
    std::vector<Disagreement> found;
    const auto differ = [&](Aspect aspect, const std::string& detail) { found.push_back({aspect, detail}); };

    if (textKnown_) {
        if (view.pane != pane_)
            differ(Aspect::Pane, "the pane holds " + shown(view.pane) + " where it should hold " + shown(pane_));
        else if (selectionKnown_ && (view.selectionStart != selectionStart_ || view.selectionEnd != selectionEnd_))
            differ(Aspect::Selection, "the selection is " + std::to_string(view.selectionStart) + " to "
                    + std::to_string(view.selectionEnd) + " where it should be " + std::to_string(selectionStart_)
                    + " to " + std::to_string(selectionEnd_));
    } else if (!undoable_.contains(view.pane)) {
        std::string allowed;
        for (const std::string& text : undoable_)
            allowed += "\n    " + shown(text);
        differ(Aspect::Pane, "an undo or redo left " + shown(view.pane)
                + ", which the user's edits since the program last changed the pane never held; they held:" + allowed);
    }

    // Text and owner are compared only when both sides have a box, and *box_ is read in the second
    // message only where the model has one.
    if (view.boxShows != box_.has_value())
        differ(Aspect::Box, view.boxShows ? "a box shows \"" + view.boxText + "\" where none should"
                                          : "no box shows where \"" + *box_ + "\" should");
    else if (box_ && view.boxText != *box_)
        differ(Aspect::BoxText, "the box says \"" + view.boxText + "\" where it should say \"" + *box_ + "\"");
    else if (box_ && !view.boxOwnedByForm)
        differ(Aspect::BoxOwner, "the box belongs to no form of the program");

    if (view.names != names_)
        differ(Aspect::Names, "the list holds " + shown(view.names) + " where it should hold " + shown(names_));

    // Focus is checked only when the form rightly has the keyboard, because the view gives a
    // focused control only then.
    if (!keyboard_.contains(view.keyboard)) {
        std::string allowed;
        for (const Keyboard k : keyboard_)
            allowed += std::string(allowed.empty() ? "" : " or ") + NameOf(k);
        differ(Aspect::Keyboard,
            std::string(NameOf(view.keyboard)) + " has the keyboard where " + allowed + " should");
    } else if (view.keyboard == Keyboard::Form && view.focus != focus_) {
        differ(Aspect::Focus, std::string(view.focus ? NameOf(*view.focus) : "no control")
                + " has the focus where " + NameOf(focus_) + " should");
    }
    return found;
}

void WindowModel::Adopt(const WindowView& view)
{
    // The text comes first, as the selection is clamped to it. The start is limited before the
    // end, so clamp's lower bound never exceeds its upper one. The undo set is left alone, so a
    // later redo may still reach the other texts.
    if (!textKnown_)
        pane_ = view.pane;
    if (!selectionKnown_) {
        selectionStart_ = std::min(view.selectionStart, pane_.size());
        selectionEnd_ = std::clamp(view.selectionEnd, selectionStart_, pane_.size());
    }
    textKnown_ = selectionKnown_ = true;
    if (keyboard_.contains(view.keyboard))
        keyboard_ = {view.keyboard};
}

std::string WindowModel::Describe() const
{
    std::ostringstream out;
    out << "the model: pane " << shown(pane_) << ", selection " << selectionStart_ << " to " << selectionEnd_
        << (box_ ? ", box \"" + *box_ + "\"" : std::string(", no box")) << ", names " << shown(names_)
        << ", keyboard with";
    // Lists each window still possible, so an undecided keyboard shows as two names.
    for (const Keyboard k : keyboard_)
        out << " " << NameOf(k);
    out << ", focus " << NameOf(focus_);
    return out.str();
}
