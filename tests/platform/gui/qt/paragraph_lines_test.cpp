// One paragraph broken into lines by LayOutParagraph, against the toolkit
// breaking it in its own single pass: the same lines, in the same places.

#include "layout/paragraph_lines.h"

#include "gui_session.h"
#include "repeated_text.h"
#include "row_name.h"

#include <QApplication>
#include <QTextLayout>

#include <gtest/gtest.h>

#include <ostream>
#include <random>
#include <string>
#include <vector>

namespace {

// One line as laid out. Start and length count UTF-16 units of the paragraph; width is what the
// text itself takes up, not the width the line was given.
struct Line {
    int start;
    int length;
    qreal y;
    qreal height;
    qreal width;

    // Compares the qreal members exactly, with no tolerance: both ways of breaking must reach the
    // very same numbers.
    bool operator==(const Line&) const = default;
    friend void PrintTo(const Line& line, std::ostream* out)
    {
        *out << "[" << line.start << "+" << line.length << " y " << line.y << " h " << line.height << " w "
             << line.width << "]";
    }
};

struct Laid {
    std::vector<Line> lines;
    // Handed in by whoever laid the paragraph out, not worked out from the lines, so that the
    // height LayOutParagraph returns is itself checked.
    qreal height = 0;
    bool operator==(const Laid&) const = default;
    friend void PrintTo(const Laid& laid, std::ostream* out)
    {
        *out << laid.lines.size() << " lines, height " << laid.height << ":";
        for (const Line& line : laid.lines)
            PrintTo(line, out);
    }
};

Laid linesOf(const QTextLayout& layout, qreal height)
{
    Laid laid {{}, height};
    for (int i = 0; i < layout.lineCount(); ++i) {
        const QTextLine line = layout.lineAt(i);
        laid.lines.push_back({line.textStart(), line.textLength(), line.y(), line.height(), line.naturalTextWidth()});
    }
    return laid;
}

QTextOption wrapping(QTextOption::WrapMode mode)
{
    QTextOption option;
    option.setWrapMode(mode);
    return option;
}

// The toolkit alone: each line broken in one call, stacked as the pane does.
Laid byTheToolkit(const QString& text, QTextOption::WrapMode mode, qreal width)
{
    // The application must exist before its font is asked for and text is laid out.
    GuiSession::application();
    QTextLayout layout(text, QApplication::font());
    layout.setTextOption(wrapping(mode));
    qreal y = 0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLeadingIncluded(true);
        line.setLineWidth(width);
        line.setPosition(QPointF(0, y));
        y += line.height();
    }
    layout.endLayout();
    return linesOf(layout, y);
}

// Takes the same font, option and width as byTheToolkit, so that a difference can come only from
// how the lines are broken and stacked.
Laid byLayOutParagraph(const QString& text, QTextOption::WrapMode mode, qreal width)
{
    GuiSession::application();
    QTextLayout layout(text, QApplication::font());
    const qreal height = LayOutParagraph(layout, wrapping(mode), width, text);
    return linesOf(layout, height);
}

std::string codePoints(const QString& text)
{
    std::string shown;
    for (const char32_t c : text.toUcs4())
        shown += std::to_string(static_cast<unsigned>(c)) + " ";
    return shown;
}

struct Paragraph {
    const char* name;
    std::string text;

    friend void PrintTo(const Paragraph& row, std::ostream* out) { *out << row.name; }
};

// Zero is the edge case: no letter fits, yet each line must still take some text for the paragraph
// to come to an end.
const qreal widths[] = {0, 40, 177, 600};

} // namespace

class WrappedParagraph : public ::testing::TestWithParam<Paragraph> { };

TEST_P(WrappedParagraph, BreaksWhereTheToolkitBreaksAtWordsOrAnywhere)
{
    const QString text = QString::fromStdString(GetParam().text);
    for (const qreal width : widths) {
        EXPECT_EQ(byLayOutParagraph(text, QTextOption::WrapAtWordBoundaryOrAnywhere, width),
            byTheToolkit(text, QTextOption::WrapAtWordBoundaryOrAnywhere, width))
            << "at width " << width;
    }
}

// Names of every kind the pane takes, short and long, with and without
// places to break at.
INSTANTIATE_TEST_SUITE_P(Names, WrappedParagraph,
    ::testing::Values(
        Paragraph{"Empty", ""},
        Paragraph{"ShortName", "Carl Philipp"},
        Paragraph{"WordsWrappedAtSpaces", "Anna Maria Luise von Hohenzollern-Sigmaringen und Veringen zu Berg"},
        Paragraph{"OneLongWord", repeated("m", 400)},
        Paragraph{"WordsAroundALongWord", "a b " + repeated("m", 300) + " c d " + repeated("w", 90) + " e"},
        Paragraph{"SpacesOnly", repeated(" ", 300)},
        Paragraph{"RunsOfSpaces", repeated("ab   cd ", 60)},
        Paragraph{"TabsAndSpaces", repeated("a\tbb  c\t\td ", 40)},
        Paragraph{"NoBreakSpaces", repeated("ab\u00A0cd ", 60)},
        Paragraph{"Hyphens", repeated("Hans-Peter-", 40)},
        Paragraph{"HebrewAndLatinAtEveryCharacter", repeated("\u05D0a", 1000)},
        Paragraph{"HebrewWordsAndLatinWords", repeated("\u05E9\u05DC\u05D5\u05DD abc ", 80)},
        Paragraph{"ArabicLettersAndDigits", repeated("\u0628" "1", 1000)},
        Paragraph{"ArabicLettersAndArabicDigits", repeated("\u0628\u0661", 1000)},
        Paragraph{"LatinAndGreekAtEveryCharacter", repeated("a\u03B1", 1000)},
        Paragraph{"LatinAndHanAtEveryCharacter", repeated("a\u4E00", 1000)},
        Paragraph{"HangulAndLatinAtEveryCharacter", repeated("\uAC00a", 1000)},
        Paragraph{"HangulWords", repeated("\uAC00\uB098\uB2E4 ", 200)},
        Paragraph{"ThaiWithoutSpaces", repeated("\u0E01\u0E32\u0E23\u0E17\u0E14\u0E25\u0E2D\u0E07", 100)},
        Paragraph{"MarksOnLetters", repeated("e\u0301", 1000)},
        Paragraph{"MarksOnOneLetter", "e" + repeated("\u0301", 2000) + " end"},
        Paragraph{"Emoji", repeated("\U0001F600", 500)},
        Paragraph{"EmojiAndLatin", repeated("\U0001F600a", 500)},
        Paragraph{"ZwjSequences", repeated("\U0001F468\u200D\U0001F469\u200D\U0001F467", 200)},
        Paragraph{"ZwjChain", repeated("\U0001F468\u200D", 500)},
        Paragraph{"FlagPairs", repeated("\U0001F1E9\U0001F1EA", 300)},
        Paragraph{"DirectionEmbeddings", repeated("\u202Ba\u202A\u05D0", 500)},
        Paragraph{"DirectionIsolates", repeated("\u2067a\u2069\u05D0", 500)},
        Paragraph{"ZeroWidthSpaces", repeated("abc\u200B", 300)},
        Paragraph{"Punctuation", repeated("(a) \"b\"? c! 1.5, d-e/f ", 30)}),
    RowName());

struct Mode {
    const char* name;
    QTextOption::WrapMode mode;

    friend void PrintTo(const Mode& row, std::ostream* out) { *out << row.name; }
};

class WrapModes : public ::testing::TestWithParam<Mode> { };

TEST_P(WrapModes, OtherThanWordsOrAnywhereAreTheToolkitsOwn)
{
    // 407 units without a line separator, so NoWrap and ManualWrap have nowhere to break, while
    // the 200 letters m give WordWrap a word too long for the narrow widths.
    const QString text = QString::fromStdString("a b " + repeated("m", 200) + " c " + repeated("\u05D0a", 100));
    const QTextOption::WrapMode mode = GetParam().mode;
    for (const qreal width : widths)
        EXPECT_EQ(byLayOutParagraph(text, mode, width), byTheToolkit(text, mode, width)) << "at width " << width;
}

INSTANTIATE_TEST_SUITE_P(Modes, WrapModes,
    ::testing::Values(Mode{"NoWrap", QTextOption::NoWrap}, Mode{"WordWrap", QTextOption::WordWrap},
        Mode{"ManualWrap", QTextOption::ManualWrap}, Mode{"WrapAnywhere", QTextOption::WrapAnywhere}),
    RowName());

// Paragraphs drawn at random from pieces that break, join, turn direction,
// change script, stack marks or take two UTF-16 units, at random widths.
TEST(WrappedParagraphs, OfRandomPiecesBreakWhereTheToolkitBreaks)
{
    const std::vector<std::string> pieces = {"a", "m", " ", "  ", "\t", "\u00A0", "-", "(", ")", ".", ",", "?", "'",
        "\"", "1", "\u05D0", "\u0628", "\u0661", "\u03B1", "\u4E00", "\u3002", "\uAC00", "\u0E01", "\u0E32", "e\u0301",
        "\u0301", "\U0001F600", "\u200D", "\U0001F468", "\U0001F1E9", "\u200B", "\u202B", "\u202C", "\u2067", "\u2069",
        "\u2003", "\u3000", "\u1680", "\u00AD", "\uFFFC", "\u2060", "/"};
    // The fixed seed makes a failure come back on the next run. The draws all share this one
    // generator, so adding, removing or reordering one changes every paragraph after it. Another
    // standard library may draw other paragraphs, as the distribution's method is left to it.
    std::mt19937 random(20261215);
    // Gives 0 to n - 1; n must be at least 1, or the distribution's range would be upside down.
    const auto below = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); };
    for (int round = 0; round < 2000; ++round) {
        // A few kinds of piece per paragraph, so that runs of them form.
        std::vector<int> kinds(2 + below(4));
        // Two to five kinds are drawn, and the same piece may be drawn more than once.
        for (int& kind : kinds)
            kind = below(static_cast<int>(pieces.size()));
        // Never left empty: it gets 1 to 160 pieces, or 1 to 800 in every eighth round, 250 rounds
        // of the 2000.
        std::string text;
        // Now and then a paragraph of many lines, with words longer than one.
        for (int i = 1 + below(round % 8 == 0 ? 800 : 160); i > 0; --i)
            text += pieces[kinds[below(static_cast<int>(kinds.size()))]];
        const QString paragraph = QString::fromStdString(text);
        // Whole widths from 10 to 199.
        const qreal width = 10 + below(190);
        // Stops at the first paragraph that differs; its code points and width are enough to lay
        // it out again alone.
        ASSERT_EQ(byLayOutParagraph(paragraph, QTextOption::WrapAtWordBoundaryOrAnywhere, width),
            byTheToolkit(paragraph, QTextOption::WrapAtWordBoundaryOrAnywhere, width))
            << "code points " << codePoints(paragraph) << "at width " << width;
    }
}
