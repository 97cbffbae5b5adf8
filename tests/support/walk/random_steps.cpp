#include "random_steps.h"

namespace {

// No 'o' or 'O': a toolkit's box may take a letter as its OK button's
// mnemonic.
constexpr char Typed[] = "abcdefghijklmnpqrstuvwxyzABCDEFGHIJKLMNPQRSTUVWXYZ0123456789";

} // namespace

RandomSteps::RandomSteps(std::uint64_t seed)
    : random_(seed)
{
}

std::size_t RandomSteps::below(std::size_t n)
{
    // The engine's output is the same on every system; a distribution's
    // mapping of it is not.
    return static_cast<std::size_t>(random_() % n);
}

bool RandomSteps::chance(int percent)
{
    return below(100) < static_cast<std::size_t>(percent);
}

char RandomSteps::letter()
{
    return Typed[below(sizeof Typed - 1)];
}

Step RandomSteps::Next(const WindowModel& model)
{
    if (model.BoxShows() && chance(40))
        return Step::Of(StepKind::Ok);
    if (model.KeyboardNow() == Keyboard::Other && chance(30))
        return Step::Of(StepKind::GiveBack);
    const std::size_t roll = below(100);
    const PressWay way = chance(70) ? PressWay::Click : PressWay::ScreenReader;
    if (roll < 10)
        return Step::Press(Command::Read, way);
    if (roll < 20)
        return Step::Press(Command::Display, way);
    if (roll < 28)
        return Step::Press(Command::AtoZ, way);
    if (roll < 38)
        return Step::Write(namesFile());
    if (roll < 40)
        return Step::Of(StepKind::RemoveFile);
    if (roll < 41)
        return Step::Of(StepKind::MakeFolder);
    if (roll < 43)
        return Step::Of(StepKind::HoldFile);
    if (roll < 57)
        return Step::Type(typing());
    if (roll < 61)
        return Step::Paste(pasted());
    if (roll < 66)
        return Step::Of(StepKind::ClickPane);
    if (roll < 71) {
        const auto from = static_cast<unsigned>(random_());
        return Step::Select(from, chance(30) ? from : static_cast<unsigned>(random_()));
    }
    if (roll < 79)
        return Step::Erase(chance(50) ? EraseKey::Backspace : EraseKey::Delete);
    if (roll < 87)
        return Step::Of(StepKind::Undo);
    if (roll < 91)
        return Step::Of(StepKind::Redo);
    if (roll < 94)
        return Step::Of(StepKind::TakeKeyboard);
    // Back to the program where it had gone; typing otherwise.
    if (model.KeyboardNow() == Keyboard::Other)
        return Step::Of(StepKind::GiveBack);
    return Step::Type(typing());
}

std::string RandomSteps::namesFile()
{
    std::size_t lines = 0;
    switch (below(10)) {
    case 0:
        lines = 0;
        break;
    case 7:
    case 8:
        lines = 6 + below(12);
        break;
    case 9:
        lines = 19 + below(5); // about the list's 20
        break;
    default:
        lines = 1 + below(6);
        break;
    }
    std::string bytes;
    for (std::size_t i = 0; i < lines; ++i) {
        std::string line = name();
        // A CR alone is dropped from the name.
        if (chance(5))
            line.insert(below(line.size() + 1), 1, '\r');
        // 0x1A ends the file, at a line's start or inside one.
        if (chance(3))
            line.insert(below(line.size() + 1), 1, '\x1a');
        bytes += line;
        const bool last = i + 1 == lines;
        if (last && chance(30))
            break;
        bytes += chance(65) ? "\n" : "\r\n";
        if (chance(5))
            bytes += "\n"; // an empty line, an empty name
    }
    return bytes;
}

std::string RandomSteps::name()
{
    switch (below(24)) {
    case 0:
        return {};
    case 1:
        // About the longest a pane can take as its one line: 16,382.
        return std::string(16376 + below(10), letter());
    case 2:
        // Two of them nearly fill the pane.
        return std::string(5000 + below(4000), letter());
    case 3: {
        std::string spaced = "  ";
        spaced.append(1 + below(4), letter());
        return spaced + " ";
    }
    default: {
        std::string text;
        const std::size_t length = 1 + below(8);
        for (std::size_t i = 0; i < length; ++i)
            text += chance(10) ? ' ' : letter();
        return text;
    }
    }
}

std::string RandomSteps::typing()
{
    std::string text;
    const std::size_t length = 1 + below(6);
    for (std::size_t i = 0; i < length; ++i)
        text += chance(10) ? '\n' : chance(8) ? ' ' : letter();
    return text;
}

std::string RandomSteps::pasted()
{
    if (chance(20)) {
        // More than the pane holds, or about the room a full one has left.
        std::string text = std::string(7000 + below(3000), letter()) + "\n";
        text += std::string(chance(50) ? 7000 + below(3000) : below(20), letter());
        if (chance(50)) {
            text += '\n';
            text.append(1 + below(3), letter());
        }
        return text;
    }
    std::string text;
    const std::size_t length = 1 + below(12);
    for (std::size_t i = 0; i < length; ++i)
        text += chance(12) ? '\n' : letter();
    return text;
}
