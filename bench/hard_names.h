#pragma once

// The kinds of name that cost most to lay out, each one name that fills the
// pane to its limit: script or direction changing at every character (each
// change a run of text of its own), in one word or in words a few lines
// long, marks stacked on letters, characters beyond the first 65,536,
// sequences drawn as one picture, and places to break at between
// characters.

#include "platform/gui/rich_edit.h"

#include <string>

struct HardName {
    const char* benchmark;
    const char* what;
    std::string lead;
    std::string piece;
};

inline std::string repeated(const std::string& piece, int times)
{
    std::string text;
    for (int i = 0; i < times; ++i)
        text += piece;
    return text;
}

inline const HardName hardNames[] = {
    {"HebrewLatin", "Hebrew and Latin letters by turns", "", "\u05D0a"},
    {"HebrewLatinWords", "the same, in words of 120", "", repeated("\u05D0a", 60) + " "},
    {"ArabicDigits", "Arabic letters and digits by turns", "", "\u0628" "1"},
    {"Isolates", "a letter each way in isolates", "", "\u2067a\u2069\u05D0"},
    {"LatinGreek", "Latin and Greek letters by turns", "", "a\u03B1"},
    {"LatinHan", "Latin and Han by turns", "", "a\u4E00"},
    {"CombiningMarks", "e and a combining acute by turns", "", "e\u0301"},
    {"MarksOnOneLetter", "one letter under 16,381 marks", "e", "\u0301"},
    {"Emoji", "emoji (two UTF-16 units each)", "", "\U0001F600"},
    {"ZwjSequences", "emoji joined into families", "", "\U0001F468\u200D\U0001F469\u200D\U0001F467"},
};

// Characters a name of UTF-8 bytes takes in the pane: one for each
// character, two for those beyond the first 65,536 (four bytes of UTF-8).
inline std::size_t paneCharacters(const std::string& utf8)
{
    std::size_t count = 0;
    for (const char byte : utf8) {
        const auto b = static_cast<unsigned char>(byte);
        count += (b & 0xC0) != 0x80;
        count += b >= 0xF0;
    }
    return count;
}

// One name, the lead then the repeated piece, that fills the pane as far as
// whole pieces go, without its line break.
inline std::string nameAtTheLimit(const HardName& name)
{
    const std::size_t room = static_cast<std::size_t>(TRichEdit::DefaultMaxLength - 2);
    std::string text = name.lead;
    for (std::size_t used = paneCharacters(name.lead) + paneCharacters(name.piece); used <= room;
         used += paneCharacters(name.piece))
        text += name.piece;
    return text;
}
