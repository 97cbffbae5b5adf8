/*
 * Measures text and decides what fits under a limit, counting in characters rather than stored
 * units. The templates walk, lengthOf and fittingUnits serve both string types, and one walk
 * decides what a single step is, so lengths, line starts and cuts agree on breaks and surrogate
 * pairs. LineFits and BytesFit answer for a whole added line, Room and FittingUnits for text that
 * may be cut. Nothing here keeps state between calls.
 */
#include "platform/gui/pane_limit.h"
#include "platform/out_of_resources.h"

#include <algorithm>

namespace PaneLimit {

namespace {

constexpr char32_t ParagraphSeparator = 0x2029;

template <typename Char>
bool isLineBreak(Char unit)
{
    const auto c = static_cast<char32_t>(unit);
    return c == u'\r' || c == u'\n' || c == ParagraphSeparator;
}

bool isHighSurrogate(char32_t unit)
{
    return unit >= 0xD800 && unit <= 0xDBFF;
}

// Walks text a character at a time: each step is the units it spans and the
// characters the limit counts for them.
template <typename Char, typename Step>
void walk(std::basic_string_view<Char> text, Step&& step)
{
    std::size_t at = 0;
    while (at < text.size()) {
        const auto unit = static_cast<char32_t>(text[at]);
        std::size_t units = 1;
        long long counted = 1;
        if (isLineBreak(unit)) {
            counted = LineBreakLength;
            if (unit == u'\r' && at + 1 < text.size() && text[at + 1] == Char('\n'))
                units = 2;
        } else if (isHighSurrogate(unit) && at + 1 < text.size()) {
            // The pair is one step, so fittingUnits takes both halves or neither: with room for 1,
            // it stops before the pair.
            units = 2;
            counted = 2;
        }
        if (!step(units, counted))
            return;
        at += units;
    }
}

template <typename Char>
long long lengthOf(std::basic_string_view<Char> text)
{
    long long length = 0;
    walk(text, [&](std::size_t, long long counted) {
        length += counted;
        return true;
    });
    return length;
}

template <typename Char>
std::size_t fittingUnits(std::basic_string_view<Char> text, long long room)
{
    std::size_t fitting = 0;
    walk(text, [&](std::size_t units, long long counted) {
        if (counted > room)
            return false;
        room -= counted;
        fitting += units;
        return true;
    });
    return fitting;
}

} // namespace

void RefuseLine()
{
    throw EOutOfResources("RichEdit line insertion error");
}

long long Length(std::u16string_view text)
{
    return lengthOf(text);
}

long long Length(std::wstring_view text)
{
    return lengthOf(text);
}

long long Length(long long characters, long long lineBreaks)
{
    return characters + LineBreakLength * lineBreaks;
}

std::vector<std::size_t> LineStarts(std::wstring_view text)
{
    std::vector<std::size_t> starts {0};
    std::size_t at = 0;
    walk(text, [&](std::size_t units, long long counted) {
        at += units;
        // A surrogate pair also counts 2, so the step's first unit is checked as well. For "a",
        // CR, LF, "b" the starts are 0 and 3.
        if (counted == LineBreakLength && isLineBreak(text[at - units]))
            starts.push_back(at);
        return true;
    });
    return starts;
}

long long Room(long long length, long long selected, long long maxLength)
{
    // With length 10, 4 selected and a limit of 8, 6 characters stay and 2 may come in. A pane
    // already over its limit gives 0.
    return std::max(0LL, maxLength - (length - std::clamp(selected, 0LL, length)));
}

bool LineFits(long long length, bool breakFirst, long long characters, long long maxLength)
{
    const long long breaks = LineBreakLength * (breakFirst ? 2 : 1);
    // With length 10, a limit of 20 and a break first, the breaks take 4, so 6 characters fit and
    // 7 do not. A negative count never fits.
    return characters >= 0 && characters + breaks <= maxLength - length;
}

bool BytesFit(long long length, bool breakFirst, std::size_t bytes, int maxBytesPerCharacter, long long maxLength,
    const std::function<long long()>& converted)
{
    if (LineFits(length, breakFirst, static_cast<long long>(bytes), maxLength))
        return true;
    const long long room = maxLength - length - LineBreakLength * (breakFirst ? 2 : 1);
    // The order matters: converted() runs only when the byte count has neither proved the fit
    // above nor ruled it out here.
    return !CannotFit(bytes, maxBytesPerCharacter, room) && LineFits(length, breakFirst, converted(), maxLength);
}

bool CannotFit(std::size_t bytes, int maxBytesPerCharacter, long long room)
{
    if (room < 0)
        return true;
    const auto perCharacter = static_cast<std::size_t>(std::max(1, maxBytesPerCharacter));
    // Division rounds down, so a doubtful case is not refused: 11 bytes at 4 each give 2, which
    // room for 2 lets through to conversion.
    return bytes / perCharacter > static_cast<std::size_t>(room);
}

std::size_t FittingUnits(std::u16string_view text, long long room)
{
    return fittingUnits(text, room);
}

std::size_t FittingUnits(std::wstring_view text, long long room)
{
    return fittingUnits(text, room);
}

} // namespace PaneLimit
