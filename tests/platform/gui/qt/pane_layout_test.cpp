// The pane's own layout against the toolkit's document layout, which it
// stands in for: the same lines in the same places, the same pixels, the
// same character under every point, before and after edits.

#include "native.h"
#include "platform/gui/form.h"
#include "platform/gui/rich_edit.h"
#include "platform/strings.h"

#include "gui_probe.h"
#include "pane_on_a_form.h"
#include "repeated_text.h"
#include "row_name.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QImage>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextLayout>

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace {

// Where a paragraph's lines went: what each holds and where it is drawn.
std::string placesOf(const QTextDocument& document)
{
    std::string places;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        const QTextLayout* layout = block.layout();
        places += "paragraph at " + std::to_string(layout->position().x()) + "," + std::to_string(layout->position().y())
            + ":";
        for (int i = 0; i < layout->lineCount(); ++i) {
            const QTextLine line = layout->lineAt(i);
            places += " [" + std::to_string(line.textStart()) + "+" + std::to_string(line.textLength()) + " at "
                + std::to_string(line.x()) + "," + std::to_string(line.y()) + " h " + std::to_string(line.height())
                + " w " + std::to_string(line.naturalTextWidth()) + "]";
        }
        places += "\n";
    }
    return places;
}

struct Names {
    const char* name;
    std::vector<std::string> lines;

    friend void PrintTo(const Names& row, std::ostream* out) { *out << row.name; }
};

} // namespace

// The program's pane, and beside it a text edit just like it that keeps the
// toolkit's own layout.
class PaneAndToolkit : public ::testing::Test, protected PaneOnAForm {
protected:
    void SetUp() override
    {
        // A blinking caret is drawn or not by the time since the focus came,
        // so one grab taken later than the other, on a busy machine, lost it.
        QApplication::setCursorFlashTime(0);
        toolkit = new QTextEdit(widgetOf(*form));
        toolkit->setAcceptRichText(edit->acceptRichText());
        toolkit->setLineWrapMode(edit->lineWrapMode());
        toolkit->setWordWrapMode(edit->wordWrapMode());
        toolkit->setHorizontalScrollBarPolicy(edit->horizontalScrollBarPolicy());
        toolkit->setVerticalScrollBarPolicy(edit->verticalScrollBarPolicy());
        toolkit->setGeometry(edit->geometry().translated(200, 0));
        ShowForm();
    }

    void add(const std::vector<std::string>& names)
    {
        for (const std::string& name : names)
            pane->Lines().Add(name);
        toolkit->setPlainText(edit->toPlainText());
    }

    // Both documents edited alike, as typing would.
    template <typename Edit>
    void editBoth(Edit change)
    {
        QTextCursor ours(edit->document());
        QTextCursor theirs(toolkit->document());
        change(ours);
        change(theirs);
    }

    void expectAlike(const char* when)
    {
        SCOPED_TRACE(when);
        sameCaretInBoth();
        QApplication::processEvents();
        ASSERT_EQ(edit->toPlainText(), toolkit->toPlainText());
        EXPECT_EQ(placesOf(*edit->document()), placesOf(*toolkit->document()));
        EXPECT_EQ(edit->document()->documentLayout()->documentSize(),
            toolkit->document()->documentLayout()->documentSize());
        expectSameCursors();
        expectSameHits();
        EXPECT_TRUE(focusedPixels(edit) == focusedPixels(toolkit)) << "the pane's pixels differ from the toolkit's";
    }

    // Each edit then scrolls to show its caret, as it does for the user.
    void sameCaretInBoth()
    {
        edit->setTextCursor(edit->textCursor());
        QTextCursor theirs(toolkit->document());
        theirs.setPosition(edit->textCursor().anchor());
        theirs.setPosition(edit->textCursor().position(), QTextCursor::KeepAnchor);
        toolkit->setTextCursor(theirs);
    }

    // With the caret showing, as it does in the focused one.
    static QImage focusedPixels(QTextEdit* shown)
    {
        shown->setFocus();
        QApplication::processEvents();
        return shown->viewport()->grab().toImage();
    }

    void expectSameCursors()
    {
        const int characters = edit->document()->characterCount();
        for (int position = 0; position < characters; ++position) {
            QTextCursor ours(edit->document());
            QTextCursor theirs(toolkit->document());
            ours.setPosition(position);
            theirs.setPosition(position);
            ASSERT_EQ(edit->cursorRect(ours), toolkit->cursorRect(theirs)) << "the caret at " << position;
        }
    }

    void expectSameHits()
    {
        const QAbstractTextDocumentLayout* ours = edit->document()->documentLayout();
        const QAbstractTextDocumentLayout* theirs = toolkit->document()->documentLayout();
        const QSize size = edit->viewport()->size();
        for (int y = -3; y < size.height() + 3; y += 3) {
            for (int x = -3; x < size.width() + 3; x += 2) {
                const QPointF point(x, y);
                ASSERT_EQ(ours->hitTest(point, Qt::FuzzyHit), theirs->hitTest(point, Qt::FuzzyHit))
                    << "near " << x << "," << y;
                ASSERT_EQ(ours->hitTest(point, Qt::ExactHit), theirs->hitTest(point, Qt::ExactHit))
                    << "exactly at " << x << "," << y;
            }
        }
    }

    GuiSession session;
    QTextEdit* toolkit = nullptr;
};

class PaneShowing : public PaneAndToolkit, public ::testing::WithParamInterface<Names> { };

TEST_P(PaneShowing, NamesAsTheToolkitsLayoutWould)
{
    add(GetParam().lines);
    expectAlike("shown");

    // Selected across paragraphs: the highlight is drawn alike.
    QTextCursor selection(edit->document());
    selection.setPosition(1);
    selection.setPosition(edit->document()->characterCount() / 2, QTextCursor::KeepAnchor);
    edit->setTextCursor(selection);
    expectAlike("selected");
}

// Long names are kept short enough here for the toolkit's own layout to
// take little time over them; the benchmark takes them to the pane's limit.
INSTANTIATE_TEST_SUITE_P(Names, PaneShowing,
    ::testing::Values(
        Names{"Typical", {"Zoe", "adam", "Carl Philipp", "", "Hans-Peter"}},
        Names{"WrappedAtWords", {"Anna Maria Luise von Hohenzollern-Sigmaringen und Veringen zu Berg", "Bob"}},
        Names{"OneLongWord", {repeated("m", 700), "x"}},
        Names{"WordsAroundLongWords", {"a b " + repeated("m", 300) + " c d " + repeated("w", 90) + " e"}},
        Names{"Tabs", {"a\tb\t\tc", "\t\tright"}},
        Names{"HebrewFromTheRight", {"\u05E9\u05DC\u05D5\u05DD \u05E2\u05D5\u05DC\u05DD", "Bob"}},
        Names{"HebrewAndLatinAtEveryCharacter", {repeated("\u05D0a", 600), "a" + repeated("\u05D0a", 300)}},
        Names{"ArabicLettersAndDigits", {repeated("\u0628" "1", 600)}},
        Names{"MarksOnLetters", {repeated("e\u0301", 600), "e" + repeated("\u0301", 60) + " end"}},
        Names{"Emoji", {repeated("\U0001F600", 300), repeated("\U0001F468\u200D\U0001F469\u200D\U0001F467", 80)}},
        Names{"HangulAndLatin", {repeated("\uAC00a", 600), repeated("\uAC00\uB098 ", 60)}},
        Names{"LatinAndHan", {repeated("a\u4E00", 600)}}),
    RowName());

TEST_F(PaneAndToolkit, EditsLayOutAsTheToolkitWould)
{
    add({"Anna Maria Luise von Hohenzollern", repeated("\u05D0a", 200), "", "Bob", repeated("m", 120)});
    expectAlike("shown");

    editBoth([](QTextCursor& c) {
        c.setPosition(40);
        c.insertText("typed in the middle of a long name ");
    });
    expectAlike("typed into a paragraph");

    editBoth([](QTextCursor& c) {
        c.setPosition(100);
        c.insertBlock();
    });
    expectAlike("a paragraph broken in two");

    editBoth([](QTextCursor& c) {
        c.setPosition(10);
        c.setPosition(300, QTextCursor::KeepAnchor);
        c.removeSelectedText();
    });
    expectAlike("text removed across paragraphs");

    editBoth([](QTextCursor& c) {
        c.movePosition(QTextCursor::End);
        c.insertText(QString::fromUtf8("\u05E9\u05DC\u05D5\u05DD"));
    });
    expectAlike("a right-to-left word typed last");
}

TEST_F(PaneAndToolkit, ANewWidthLaysOutAsTheToolkitWould)
{
    add({"Anna Maria Luise von Hohenzollern", repeated("\u05D0a", 200), "Bob"});
    edit->resize(260, 300);
    toolkit->resize(260, 300);
    expectAlike("wider");
    edit->resize(60, 300);
    toolkit->resize(60, 300);
    expectAlike("narrower");
}

TEST_F(PaneAndToolkit, ClearedAndRefilledAsTheToolkitWould)
{
    add({repeated("\u05D0a", 200), "Bob"});
    pane->Lines().Clear();
    toolkit->clear();
    expectAlike("cleared");
    add({"Zoe", "adam"});
    expectAlike("filled again");
}

// A letter under hundreds of marks is shaped in pieces (see
// ShapeLongClustersInPieces): its marks stack in more than one pile, but
// the letter, and everything around it, stands where the toolkit puts it,
// and no click puts the caret among its marks.
TEST_F(PaneAndToolkit, ALetterUnderHundredsOfMarksIsPlacedAsTheToolkitPlacesIt)
{
    const std::string name = "ab e" + repeated("\u0301", 700) + " cd " + repeated("m", 40);
    add({"Zoe", name, "Bob"});
    sameCaretInBoth();
    QApplication::processEvents();
    EXPECT_EQ(LinesOf(*pane).at(1), name);
    EXPECT_EQ(placesOf(*edit->document()), placesOf(*toolkit->document()));
    expectSameCursors();

    const QTextBlock block = edit->document()->findBlockByNumber(1);
    const int marksFrom = block.position() + 4;
    const int marksTo = marksFrom + 700;
    const QRectF line = block.layout()->lineAt(0).rect().translated(block.layout()->position());
    for (qreal x = line.left() - 3; x < line.right() + 3; x += 0.5) {
        const int hit = edit->document()->documentLayout()->hitTest(QPointF(x, line.center().y()), Qt::FuzzyHit);
        EXPECT_TRUE(hit < marksFrom || hit >= marksTo) << "a click at " << x << " puts the caret at " << hit;
    }
}

// Right to left, whatever the layout: a Hebrew name starts at the pane's
// right edge and its letters run leftwards.
TEST_F(PaneAndToolkit, HebrewReadsFromTheRight)
{
    add({"\u05E9\u05DC\u05D5\u05DD"});
    QTextCursor at(edit->document());
    std::vector<int> x;
    for (int position = 0; position <= 4; ++position) {
        at.setPosition(position);
        x.push_back(edit->cursorRect(at).center().x());
    }
    for (int i = 1; i < 5; ++i)
        EXPECT_LT(x[i], x[i - 1]) << "letter " << i << " is not left of the one before";
    EXPECT_GT(x[0], edit->viewport()->width() * 3 / 4) << "the name does not start at the right";
}
