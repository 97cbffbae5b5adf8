#pragma once

// What the output pane holds, kept alike by both back ends for every way
// text gets in: a line the program adds, typing, a paste, a drop, undo and
// redo, and a screen reader's edit. Text cut back to the limit after it
// came in takes the pane's undo history with it, so that no undo takes
// back the cut alone.

#include <cstddef>
#include <functional>
#include <string_view>
#include <vector>

namespace PaneLimit {

// Characters at most: measured so that adding a line at the limit still
// answers within 100 ms.
inline constexpr long long MaxLength = 16 * 1024;

// A line break counts as two characters, CR and LF, as the system's rich
// edit counts it against its own limit; the same text is therefore the same
// length on every system.
inline constexpr long long LineBreakLength = 2;

// Raises the failure a refused line gives (EOutOfResources), with the one
// message the user reads for it.
[[noreturn]] void RefuseLine();

// The characters the limit counts in text: one a UTF-16 unit, and
// LineBreakLength a line break (CR LF, a CR or LF alone, or U+2029, the
// paragraph separator of a text document).
long long Length(std::u16string_view text);
long long Length(std::wstring_view text);

// The characters the limit counts in text of characters that are not line
// breaks, and lineBreaks line breaks.
long long Length(long long characters, long long lineBreaks);

// Where each line of text starts, in UTF-16 units: at 0, and after each line
// break as Length counts them (so after a CR LF, not between its halves).
std::vector<std::size_t> LineStarts(std::wstring_view text);

// Characters that may still come into a pane of length characters in place
// of selected of them; never less than 0.
long long Room(long long length, long long selected, long long maxLength);

// Whether a line the program adds, of characters, fits into a pane of
// length characters: it takes a break of its own after it, and one before
// it where the pane's last line is not empty.
bool LineFits(long long length, bool breakFirst, long long characters, long long maxLength);

// Whether a line of bytes fits as LineFits has it, converted only where its
// byte count leaves that in doubt: no byte makes more than one character,
// and no maxBytesPerCharacter bytes make fewer than one. converted answers
// the line's characters once converted.
bool BytesFit(long long length, bool breakFirst, std::size_t bytes, int maxBytesPerCharacter, long long maxLength,
    const std::function<long long()>& converted);

// Whether bytes can be told not to fit into room characters before they are
// converted: no maxBytesPerCharacter of them make fewer than one character.
bool CannotFit(std::size_t bytes, int maxBytesPerCharacter, long long room);

// The UTF-16 units of the longest start of text that fits into room
// characters: a paste or drop is cut to fit, as typing past the limit stops
// at it. Nothing is cut between a CR and its LF, nor between the halves of
// a surrogate pair.
std::size_t FittingUnits(std::u16string_view text, long long room);
std::size_t FittingUnits(std::wstring_view text, long long room);

} // namespace PaneLimit
