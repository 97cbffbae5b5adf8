// The Qt pane held to its limit whatever way text comes in: a paste, a
// drop, typing, a screen reader's edits, undo and redo. What does not fit is
// cut where it came in; what was there stays.

#include "native.h"
#include "platform/gui/form.h"
#include "platform/gui/pane_limit.h"
#include "platform/gui/rich_edit.h"
#include "platform/out_of_resources.h"
#include "platform/strings.h"

#include "pane_on_a_form.h"
#include "row_name.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string_view>

namespace {

// Length as PaneLimit counts it, not QString::size(): a line break takes two, so "Ann\nBob" is 7
// QChars but counts 8.
long long counted(const QString& text)
{
    return PaneLimit::Length(std::u16string_view(reinterpret_cast<const char16_t*>(text.utf16()),
        static_cast<std::size_t>(text.size())));
}

// Each line is 99 letters and a break: 100 QChars, counted as 101. The text ends in a break, so
// lines(300) counts 30300.
QString lines(int count)
{
    return (QString(99, QLatin1Char('a')) + QLatin1Char('\n')).repeated(count);
}

// Sent straight to the widget, so it needs no keyboard focus. Enter must arrive as Key_Return with
// the text "\r", as a keyboard gives it; letters use their upper-case code as the key.
void type(QTextEdit* edit, QChar character)
{
    const int key = character == QLatin1Char('\n') ? int {Qt::Key_Return} : int {character.toUpper().unicode()};
    const QString text = character == QLatin1Char('\n') ? QStringLiteral("\r") : QString(character);
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(edit, &press);
    QApplication::sendEvent(edit, &release);
}

// The viewport, not the edit itself, takes a scroll area's drag events, and a drop counts only
// after an accepted enter. The point (1, 1) is at the top left, so the text lands at position 0
// whatever the caret; the row using it has caret 0 for that reason.
void drop(QTextEdit* edit, const QString& text)
{
    QMimeData data;
    data.setText(text);
    const QPointF at(1, 1);
    QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(edit->viewport(), &enter);
    QDragMoveEvent move(at.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(edit->viewport(), &move);
    QDropEvent dropped(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(edit->viewport(), &dropped);
}

// Null when Qt has no accessible interface for the widget. Qt owns what is returned; callers must
// not delete it.
QAccessibleEditableTextInterface* screenReader(QTextEdit* edit)
{
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(edit);
    return accessible ? accessible->editableTextInterface() : nullptr;
}

// One way in: what the pane holds first, where the caret is, and what comes.
struct WayIn {
    const char* name;
    QString before;
    // A position in QChars, also used as the place where the new text is expected. A drop and a
    // screen reader pick their own position, so their rows must give the same number here.
    int caret;
    // Must be more than fits, since expectCutToFit also demands a pane that is full or nearly so.
    QString coming;
    std::function<void(QTextEdit*, const QString&)> bring;
};

void PrintTo(const WayIn& row, std::ostream* out)
{
    *out << row.name;
}

} // namespace

class PaneLimitQt : public ::testing::Test, protected PaneOnAForm {
protected:
    void SetUp() override { ShowForm(); }

    // setPlainText moves the caret to the start and clears the undo history, so the caret is set
    // afterwards. The cursor is a copy: it moves the pane's caret only through setTextCursor.
    void start(const QString& text, int caret)
    {
        edit->setPlainText(text);
        QTextCursor cursor(edit->document());
        cursor.setPosition(caret);
        edit->setTextCursor(cursor);
    }

    // The pane is full or one short of it (a line break takes two), and
    // holds what it held with a start of what came in at the caret.
    void expectCutToFit(const QString& before, int caret, const QString& coming)
    {
        const QString now = edit->toPlainText();
        EXPECT_LE(counted(now), PaneLimit::MaxLength);
        // Without this lower bound, a pane that refused the whole text would pass too. One free
        // place is allowed because a break needs two.
        EXPECT_GE(counted(now), PaneLimit::MaxLength - 1);
        // How many QChars of the new text survived: "Ann" grown to 10 QChars kept 7. It may be 0,
        // as when Enter finds a single place left.
        const qsizetype kept = now.size() - before.size();
        // Stops here, because left() with a negative count gives the whole string and the checks
        // below would mislead.
        ASSERT_GE(kept, 0);
        EXPECT_TRUE(now.left(caret) == before.left(caret)) << "what was before the caret changed";
        EXPECT_TRUE(now.mid(caret, kept) == coming.left(kept)) << "what came in is not a start of what was sent";
        EXPECT_TRUE(now.mid(caret + kept) == before.mid(caret)) << "what was after the caret changed";
    }

};

class WaysIn : public PaneLimitQt, public ::testing::WithParamInterface<WayIn> { };

TEST_P(WaysIn, WhatDoesNotFitIsCutWhereItCameIn)
{
    const WayIn& way = GetParam();
    start(way.before, way.caret);
    way.bring(edit, way.coming);
    // Lets any work the edit has queued finish before the text is read.
    QApplication::processEvents();
    expectCutToFit(way.before, way.caret, way.coming);
}

INSTANTIATE_TEST_SUITE_P(Qt, WaysIn,
    ::testing::Values(
        WayIn{"PasteOfManyLines", QStringLiteral("Ann\nBob"), 3, lines(2000),
            [](QTextEdit* edit, const QString& text) {
                QApplication::clipboard()->setText(text);
                edit->paste();
            }},
        WayIn{"PasteOfOneHugeLine", QStringLiteral("Ann"), 0, QString(1000000, QLatin1Char('m')),
            [](QTextEdit* edit, const QString& text) {
                QApplication::clipboard()->setText(text);
                edit->paste();
            }},
        WayIn{"Drop", QStringLiteral("Ann"), 0, lines(300), drop},
        WayIn{"ScreenReaderInsert", QStringLiteral("Ann\nBob"), 0, QString(50000, QLatin1Char('y')),
            [](QTextEdit* edit, const QString& text) { screenReader(edit)->insertText(0, text); }},
        WayIn{"ScreenReaderInsertOfLines", QStringLiteral("Ann"), 3, lines(400),
            [](QTextEdit* edit, const QString& text) { screenReader(edit)->insertText(3, text); }},
        WayIn{"TypingAtTheLimit", QString(PaneLimit::MaxLength - 3, QLatin1Char('t')), 5, QStringLiteral("xyzw"),
            [](QTextEdit* edit, const QString& text) {
                // Three places are free for four keys: x, y and z go in from position 5 on, and w
                // is refused.
                for (const QChar c : text)
                    type(edit, c);
            }},
        WayIn{"EnterOneShortOfTheLimit", QString(PaneLimit::MaxLength - 1, QLatin1Char('t')), 2, QStringLiteral("\n"),
            [](QTextEdit* edit, const QString& text) { type(edit, text.at(0)); }}),
    RowName());

TEST_F(PaneLimitQt, ScreenReaderReplaceKeepsToTheLimit)
{
    start(QStringLiteral("Ann\nBob\nCarol"), 0);
    // The end is exclusive, so 4 to 7 is "Bob". What stays, "Ann\n" and "\nCarol", counts 5 + 7 =
    // 12, which leaves MaxLength - 12 places for r. No break is cut, so the limit is met exactly.
    screenReader(edit)->replaceText(4, 7, QString(40000, QLatin1Char('r')));
    QApplication::processEvents();
    const QString now = edit->toPlainText();
    EXPECT_EQ(counted(now), PaneLimit::MaxLength);
    EXPECT_TRUE(now.startsWith(QStringLiteral("Ann\nrrr")));
    EXPECT_TRUE(now.endsWith(QStringLiteral("rrr\nCarol")));
}

TEST_F(PaneLimitQt, UndoAndRedoStayWithinTheLimit)
{
    start(QStringLiteral("Ann"), 3);
    // A paste is cut before it goes in: one step to undo and redo.
    QApplication::clipboard()->setText(lines(2000));
    edit->paste();
    QApplication::processEvents();
    const QString pasted = edit->toPlainText();
    ASSERT_LE(counted(pasted), PaneLimit::MaxLength);
    edit->undo();
    QApplication::processEvents();
    EXPECT_TRUE(edit->toPlainText() == QStringLiteral("Ann"));
    edit->redo();
    QApplication::processEvents();
    EXPECT_TRUE(edit->toPlainText() == pasted);

    edit->selectAll();
    // textCursor() returns a copy, but it edits the same document, so the pane is emptied as an
    // undoable step.
    edit->textCursor().removeSelectedText();
    screenReader(edit)->insertText(0, QString(50000, QLatin1Char('y')));
    QApplication::processEvents();
    // Undo, redo, undo, redo. Only the length is checked, since the insert and its cut may be more
    // than one step.
    for (int step = 0; step < 4; ++step) {
        if (step % 2)
            edit->redo();
        else
            edit->undo();
        QApplication::processEvents();
        EXPECT_LE(counted(edit->toPlainText()), PaneLimit::MaxLength) << "after step " << step;
    }
}

TEST_F(PaneLimitQt, AFullPaneStillTakesLinesFromTheProgramOnlyWithinTheLimit)
{
    start(QString(PaneLimit::MaxLength - 10, QLatin1Char('t')), 0);
    // Ten letters would fit the ten free places, but the breaks do not. The failed Add must leave
    // the text alone, or the next one would not end exactly at the limit.
    EXPECT_THROW(pane->Lines().Add("0123456789"), EOutOfResources);
    // A break before the line and one after it: 2 + 6 + 2 fills the ten places.
    pane->Lines().Add("012345");
    EXPECT_EQ(counted(edit->toPlainText()), PaneLimit::MaxLength);
}
