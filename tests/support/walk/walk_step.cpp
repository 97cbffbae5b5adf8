/*
 * Builds steps and turns them into text in two forms: a line for a person to read and C++ that
 * makes the step again. The factories set the kind and the fields it uses, and both printers
 * switch on that kind to choose which fields to show. Both share the name tables and the escaping
 * below, but shorten long text differently: the report may cut it off, while the code form only
 * folds runs of one character.
 */
#include "walk_step.h"

#include <cstdio>

namespace {

// AsCode puts this result straight after "Command::", so each string must be spelled exactly as
// its enumerator.
const char* commandName(Command command)
{
    switch (command) {
    case Command::Read:
        return "Read";
    case Command::Display:
        return "Display";
    case Command::AtoZ:
        return "AtoZ";
    }
    return "?";
}

// Bound by the same spelling rule: AsCode appends the name to "StepKind::" for the kinds that
// carry no data.
const char* kindName(StepKind kind)
{
    switch (kind) {
    case StepKind::Press:
        return "Press";
    case StepKind::Type:
        return "Type";
    case StepKind::Paste:
        return "Paste";
    case StepKind::Select:
        return "Select";
    case StepKind::ClickPane:
        return "ClickPane";
    case StepKind::Erase:
        return "Erase";
    case StepKind::Undo:
        return "Undo";
    case StepKind::Redo:
        return "Redo";
    case StepKind::Ok:
        return "Ok";
    case StepKind::TakeKeyboard:
        return "TakeKeyboard";
    case StepKind::GiveBack:
        return "GiveBack";
    case StepKind::WriteFile:
        return "WriteFile";
    case StepKind::RemoveFile:
        return "RemoveFile";
    case StepKind::MakeFolder:
        return "MakeFolder";
    case StepKind::HoldFile:
        return "HoldFile";
    }
    return "?";
}

std::string escaped(char c)
{
    switch (c) {
    case '\n':
        return "\\n";
    case '\r':
        return "\\r";
    case '"':
        return "\\\"";
    case '\\':
        return "\\\\";
    default:
        break;
    }
    // Plain char may be signed; without the cast a byte such as 0xe9 would be negative, pass as
    // below a space and print with extra f digits.
    const auto byte = static_cast<unsigned char>(c);
    if (byte < ' ' || byte >= 0x7f) {
        char hex[8];
        // A hex escape in C++ takes in every hex digit after it, so the literal is closed and
        // reopened: 0x1a then 'b' gives \x1a""b, not \x1ab. The longest result is six characters
        // and the terminator, which fits in hex.
        std::snprintf(hex, sizeof hex, "\\x%02x\"\"", byte);
        return hex;
    }
    return std::string(1, c);
}

std::string charAsCode(char c)
{
    if (c == '\'')
        return "'\\''";
    const std::string inside = escaped(c);
    // Only a hex escape is longer than four characters; the cut drops its closing pair of quotes,
    // which have no place in a character literal.
    return "'" + (inside.size() > 4 ? inside.substr(0, 4) : inside) + "'";
}

} // namespace

Step Step::Of(StepKind kind)
{
    // Fields that the kind does not use keep their defaults from the struct.
    Step step;
    step.kind = kind;
    return step;
}

Step Step::Press(Command command, PressWay way)
{
    Step step = Of(StepKind::Press);
    step.command = command;
    step.way = way;
    return step;
}

Step Step::Type(std::string text)
{
    Step step = Of(StepKind::Type);
    step.text = std::move(text);
    return step;
}

Step Step::Paste(std::string text)
{
    Step step = Of(StepKind::Paste);
    step.text = std::move(text);
    return step;
}

Step Step::Select(unsigned from, unsigned to)
{
    Step step = Of(StepKind::Select);
    step.from = from;
    step.to = to;
    return step;
}

Step Step::Erase(EraseKey key)
{
    Step step = Of(StepKind::Erase);
    step.key = key;
    return step;
}

Step Step::Write(std::string bytes)
{
    Step step = Of(StepKind::WriteFile);
    step.text = std::move(bytes);
    return step;
}

std::string TextAsCode(const std::string& text)
{
    std::string code;
    std::string literal;
    // Ends the pending literal as a std::string of its own, so that every + has strings on both
    // sides; with nothing pending it adds nothing.
    const auto flush = [&] {
        if (literal.empty())
            return;
        code += (code.empty() ? "std::string(\"" : " + std::string(\"") + literal + "\")";
        literal.clear();
    };
    for (std::size_t at = 0; at < text.size();) {
        std::size_t run = 1;
        while (at + run < text.size() && text[at + run] == text[at])
            ++run;
        if (run >= 12) {
            // The text before the run must go out first to keep the order: "ab" and twelve x's
            // become std::string("ab") + std::string(12, 'x').
            flush();
            code += (code.empty() ? "" : " + ") + ("std::string(" + std::to_string(run) + ", " + charAsCode(text[at]) + ")");
        } else {
            for (std::size_t i = 0; i < run; ++i)
                literal += escaped(text[at]);
        }
        at += run;
    }
    flush();
    return code.empty() ? "std::string()" : code;
}

std::string ShownText(const std::string& text)
{
    std::string out;
    for (std::size_t at = 0; at < text.size();) {
        std::size_t run = 1;
        while (at + run < text.size() && text[at + run] == text[at])
            ++run;
        // Twenty a's show as <20 x a>; a run of eleven is still written out.
        if (run >= 12) {
            out += '<';
            out += std::to_string(run);
            out += " x ";
            out += escaped(text[at]);
            out += '>';
        } else {
            for (std::size_t i = 0; i < run; ++i)
                out += escaped(text[at]);
        }
        at += run;
        // Tested only after a whole run, so no escape or count is split, and the result may go
        // somewhat past 200. The size given is that of the full text.
        if (out.size() > 200) {
            out += "... (";
            out += std::to_string(text.size());
            out += " bytes)";
            break;
        }
    }
    return out;
}

std::string Step::Describe() const
{
    std::string line = kindName(kind);
    const auto shown = [](const std::string& text) { return ShownText(text); };
    switch (kind) {
    case StepKind::Press:
        line += std::string(" ") + commandName(command) + (way == PressWay::Click ? " by a click" : " by a screen reader");
        break;
    case StepKind::Type:
    case StepKind::Paste:
    case StepKind::WriteFile:
        line += " \"" + shown(text) + "\"";
        break;
    case StepKind::Select:
        line += " " + std::to_string(from) + " to " + std::to_string(to);
        break;
    case StepKind::Erase:
        line += key == EraseKey::Backspace ? " Backspace" : " Delete";
        break;
    default:
        break;
    }
    return line;
}

std::string Step::AsCode() const
{
    switch (kind) {
    case StepKind::Press:
        // A click is the default argument of Press, so only the other way is spelled out.
        return std::string("Step::Press(Command::") + commandName(command)
            + (way == PressWay::Click ? ")" : ", PressWay::ScreenReader)");
    case StepKind::Type:
        return "Step::Type(" + TextAsCode(text) + ")";
    case StepKind::Paste:
        return "Step::Paste(" + TextAsCode(text) + ")";
    case StepKind::WriteFile:
        return "Step::Write(" + TextAsCode(text) + ")";
    case StepKind::Select:
        return "Step::Select(" + std::to_string(from) + ", " + std::to_string(to) + ")";
    case StepKind::Erase:
        return std::string("Step::Erase(EraseKey::") + (key == EraseKey::Backspace ? "Backspace)" : "Delete)");
    default:
        return std::string("Step::Of(StepKind::") + kindName(kind) + ")";
    }
}

std::ostream& operator<<(std::ostream& out, const Step& step)
{
    return out << step.Describe();
}
