/*
 * Checks the texts TApplication shows and its handling of failing event handlers. Two tables cover
 * the pure conversions, from message to box text and from executable path to title. The rest
 * raises exceptions in click and create handlers and reads the boxes that the GuiSession recorded,
 * where both conversions meet again as text and caption.
 */
#include "platform/exception.h"
#include "platform/gui/application.h"
#include "platform/gui/button.h"
#include "platform/gui/form.h"

#include "conversion.h"
#include "gui_probe.h"
#include "gui_session.h"
#include "row_name.h"

#include <gtest/gtest.h>

#include <new>
#include <stdexcept>
#include <string>

class BoxText : public ::testing::TestWithParam<Conversion> { };

TEST_P(BoxText, FullStopAddedAfterBytesAboveIt)
{
    EXPECT_EQ(TApplication::MessageText(GetParam().from), GetParam().to);
}

// The last byte decides: above '.' (0x2E) a full stop is added, so '/' (0x2F) gets one, while '!',
// ')' and the space lie below and do not. The high byte 0xAB must count as 171, not as a negative
// char. An empty text stays empty.
INSTANTIATE_TEST_SUITE_P(Messages, BoxText,
    ::testing::Values(
        Conversion{"Letter", "File not found", "File not found."},
        Conversion{"Digit", "I/O error 32", "I/O error 32."},
        Conversion{"Slash", "a/", "a/."},
        Conversion{"FullStop", "Done.", "Done."},
        Conversion{"ExclamationMark", "Stop!", "Stop!"},
        Conversion{"ClosingParenthesis", "(none)", "(none)"},
        Conversion{"Space", "Trailing ", "Trailing "},
        Conversion{"Empty", "", ""},
        Conversion{"HighByte", "Zo\xc3\xab", "Zo\xc3\xab."}),
    RowName());

class Title : public ::testing::TestWithParam<Conversion> { };

TEST_P(Title, ComesFromTheExecutableName)
{
    EXPECT_EQ(TApplication::TitleFor(GetParam().from), GetParam().to);
}

// The folder goes first, then everything from the first dot, then the letters after the first are
// lowered: ABC.DEF.EXE becomes ABC, then "Abc". A name that starts with a dot leaves nothing.
INSTANTIATE_TEST_SUITE_P(Programs, Title,
    ::testing::Values(
        Conversion{"PlainName", "/usr/bin/namelist", "namelist"},
        Conversion{"UpperCaseWithDots", "/opt/Tools/ABC.DEF.EXE", "Abc"},
        Conversion{"FirstLetterKept", "./MyList", "Mylist"},
        Conversion{"NoFolder", "namelist", "namelist"},
        Conversion{"DotFirst", "/tmp/.hidden", ""}),
    RowName());

// A failure in a handler must reach the box and nothing else: the toolkit's
// loop must never see it.
class Dispatch : public ::testing::Test {
protected:
    struct Probe : TForm {
        explicit Probe(TApplication& owner)
            : TForm(owner)
            , button(*this)
        {
        }
        TButton button;
    };

    void SetUp() override { GuiSession::application().CreateForm(form); }
    void TearDown() override { GuiSession::application().DestroyForm(form); }

    // Built before SetUp and destroyed after TearDown, so the session is there for the form's
    // whole life.
    GuiSession session;
    Probe* form = nullptr;
};

TEST_F(Dispatch, HandlerExceptionsOfEveryKindReachTheBox)
{
    int clicks = 0;
    const auto expectBox = [&](auto raise, const std::string& text) {
        // raise is copied into the handler because the handler stays on the button after this call
        // returns, when a reference to the parameter would dangle.
        form->button.OnClick = [&, raise] {
            ++clicks;
            raise();
        };
        Click(form->button);
        ASSERT_EQ(session.boxes.size(), 1u);
        EXPECT_EQ(session.boxes[0].text, text);
        EXPECT_EQ(session.boxes[0].caption, "namelist");
        // Emptied for the next call, which again expects exactly one box.
        session.boxes.clear();
    };
    expectBox([] { throw Exception("File not found"); }, "File not found.");
    expectBox([] { throw std::runtime_error("plain"); }, "plain.");
    expectBox([] { throw std::bad_alloc(); }, "Out of memory.");
    // An int has no message and no common base with the other exceptions, so a fixed text has to
    // stand in.
    expectBox([] { throw 42; }, "Unknown error.");
    EXPECT_EQ(clicks, 4);
}

TEST_F(Dispatch, CreateHandlerFailureIsReportedAndTheFormStays)
{
    struct Failing : TForm {
        explicit Failing(TApplication& owner)
            : TForm(owner)
        {
            // Set in the constructor, so that the handler is in place by the time CreateForm runs
            // it.
            OnCreate = [] { throw Exception("Cannot start"); };
        }
    };
    Failing* failing = nullptr;
    GuiSession::application().CreateForm(failing);
    ASSERT_NE(failing, nullptr);
    ASSERT_EQ(session.boxes.size(), 1u);
    EXPECT_EQ(session.boxes[0].text, "Cannot start.");
    // TearDown destroys only the fixture's own form, so this one has to go here.
    GuiSession::application().DestroyForm(failing);
}
