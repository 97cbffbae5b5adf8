#include "platform/exception.h"
#include "platform/gui/application.h"
#include "platform/gui/button.h"
#include "platform/gui/form.h"

#include "gui_session.h"

#include <gtest/gtest.h>

#include <new>
#include <ostream>
#include <stdexcept>
#include <string>

struct TextCase {
    const char* name;
    std::string message;
    std::string shown;

    friend void PrintTo(const TextCase& row, std::ostream* out) { *out << row.name; }
};

class BoxText : public ::testing::TestWithParam<TextCase> { };

TEST_P(BoxText, FullStopAddedAfterBytesAboveIt)
{
    EXPECT_EQ(TApplication::MessageText(GetParam().message), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(Messages, BoxText,
    ::testing::Values(
        TextCase{"Letter", "File not found", "File not found."},
        TextCase{"Digit", "I/O error 32", "I/O error 32."},
        TextCase{"Slash", "a/", "a/."},
        TextCase{"FullStop", "Done.", "Done."},
        TextCase{"ExclamationMark", "Stop!", "Stop!"},
        TextCase{"ClosingParenthesis", "(none)", "(none)"},
        TextCase{"Space", "Trailing ", "Trailing "},
        TextCase{"Empty", "", ""},
        TextCase{"HighByte", "Zo\xc3\xab", "Zo\xc3\xab."}),
    [](const auto& info) { return std::string(info.param.name); });

struct TitleCase {
    const char* name;
    std::string path;
    std::string title;

    friend void PrintTo(const TitleCase& row, std::ostream* out) { *out << row.name; }
};

class Title : public ::testing::TestWithParam<TitleCase> { };

TEST_P(Title, ComesFromTheExecutableName)
{
    EXPECT_EQ(TApplication::TitleFor(GetParam().path), GetParam().title);
}

INSTANTIATE_TEST_SUITE_P(Programs, Title,
    ::testing::Values(
        TitleCase{"PlainName", "/usr/bin/namelist", "namelist"},
        TitleCase{"UpperCaseWithDots", "C:\\Tools\\ABC.DEF.EXE", "Abc"},
        TitleCase{"FirstLetterKept", "./MyList", "Mylist"},
        TitleCase{"NoFolder", "namelist", "namelist"},
        TitleCase{"DotFirst", "/tmp/.hidden", ""}),
    [](const auto& info) { return std::string(info.param.name); });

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

    GuiSession session;
    Probe* form = nullptr;
};

TEST_F(Dispatch, HandlerExceptionsOfEveryKindReachTheBox)
{
    int clicks = 0;
    const auto expectBox = [&](auto raise, const std::string& text) {
        form->button.OnClick = [&, raise] {
            ++clicks;
            raise();
        };
        form->button.Click();
        ASSERT_EQ(session.boxes.size(), 1u);
        EXPECT_EQ(session.boxes[0].text, text);
        EXPECT_EQ(session.boxes[0].caption, "namelist");
        session.boxes.clear();
    };
    expectBox([] { throw Exception("File not found"); }, "File not found.");
    expectBox([] { throw std::runtime_error("plain"); }, "plain.");
    expectBox([] { throw std::bad_alloc(); }, "Out of memory.");
    expectBox([] { throw 42; }, "Unknown error.");
    EXPECT_EQ(clicks, 4);
}

TEST_F(Dispatch, CreateHandlerFailureIsReportedAndTheFormStays)
{
    struct Failing : TForm {
        explicit Failing(TApplication& owner)
            : TForm(owner)
        {
            OnCreate = [] { throw Exception("Cannot start"); };
        }
    };
    Failing* failing = nullptr;
    GuiSession::application().CreateForm(failing);
    ASSERT_NE(failing, nullptr);
    ASSERT_EQ(session.boxes.size(), 1u);
    EXPECT_EQ(session.boxes[0].text, "Cannot start.");
    GuiSession::application().DestroyForm(failing);
}
