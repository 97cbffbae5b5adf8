// The real window against the model of what it must show, after every step
// of a walk (tests/support/walk): a random walk from a seed, and the runs of
// steps in which a walk found the window wrong, each kept once mended.

#include "walk/window_walk.h"

#include "row_name.h"

#include <gtest/gtest.h>

#include <cstdio>

TEST(WindowWalk, AgreesWithTheModelAfterEveryStep)
{
    // One seed unless another is asked for, so that the suite walks the same
    // steps each time.
    const std::uint64_t seed = WindowWalk::SeedWanted(20270102);
    const std::size_t steps = WindowWalk::StepsWanted(300);
    std::printf("walking %zu steps from seed %llu (NAMELIST_WALK_SEED=%llu repeats it)\n", steps,
        static_cast<unsigned long long>(seed), static_cast<unsigned long long>(seed));
    std::fflush(stdout);
    const WalkResult walk = WindowWalk::Random(seed, steps);
    if (!walk.agreed) {
        std::printf("the walk disagreed with the model after step %zu:\n%s\ncutting it down...\n", walk.steps.size(),
            walk.failure.c_str());
        std::fflush(stdout);
        FAIL() << WindowWalk::Report(seed, walk, WindowWalk::Shrink(walk));
    }
}

// A run of steps in which a walk found the window disagreeing with the
// model, kept as it was cut down.
struct KeptRun {
    const char* name;
    Steps steps;

    friend void PrintTo(const KeptRun& run, std::ostream* out) { *out << run.name; }
};

class KeptWalk : public ::testing::TestWithParam<KeptRun> { };

TEST_P(KeptWalk, AgreesWithTheModel)
{
    const WalkResult walk = WindowWalk::Run(GetParam().steps);
    EXPECT_TRUE(walk.agreed) << walk.failure;
}

INSTANTIATE_TEST_SUITE_P(Found, KeptWalk,
    ::testing::Values(
        // The box answered by a screen reader while the user is in another
        // program: the keyboard stays there.
        KeptRun {"BoxAnsweredWhileTheUserIsElsewhere",
            {Step::Press(Command::Read), Step::Of(StepKind::TakeKeyboard), Step::Of(StepKind::Ok)}},
        KeptRun {"BoxShownAndAnsweredWhileTheUserIsElsewhere",
            {Step::Of(StepKind::ClickPane), Step::Of(StepKind::TakeKeyboard),
                Step::Press(Command::Read, PressWay::ScreenReader), Step::Of(StepKind::Ok)}},
        // The box took the keyboard from another program and gave it back
        // to the form: to the control the form had.
        KeptRun {"BoxFromAnotherProgramGivesTheFormsControlBack",
            {Step::Write(std::string("VlN07N\nBgB\r\n") + std::string(16381, '1') + std::string("\nf3EZ\nKJAgjc0y\nNskI\n")
                 + std::string(16378, 'X')
                 + std::string("\nmF\r\n97HXTxD\r\nd4vlQ3h\r\n\nc u1 4\nH7 \n fPRJ J\n7xM \nBxHI1 Ct\nNq1s9G\n\nAlJI  ")),
                Step::Press(Command::Read), Step::Of(StepKind::ClickPane), Step::Of(StepKind::TakeKeyboard),
                Step::Press(Command::AtoZ, PressWay::ScreenReader), Step::Of(StepKind::Ok)}},
        // The program's output is no edit of the user's to undo: not the
        // names Display appended below what the user typed, nor AtoZ's.
        KeptRun {"UndoLeavesWhatDisplayAppended",
            {Step::Write("Zoe\nadam\nBob\n"), Step::Of(StepKind::ClickPane), Step::Type("typed"),
                Step::Press(Command::Read), Step::Press(Command::Display), Step::Of(StepKind::ClickPane),
                Step::Of(StepKind::Undo), Step::Of(StepKind::Undo), Step::Of(StepKind::Undo), Step::Of(StepKind::Undo)}},
        KeptRun {"UndoLeavesWhatAtoZShowed",
            {Step::Write("Zoe\nadam\nBob\n"), Step::Press(Command::Read), Step::Press(Command::AtoZ),
                Step::Of(StepKind::ClickPane), Step::Of(StepKind::Undo), Step::Of(StepKind::Redo),
                Step::Of(StepKind::Undo)}},
        // Two clicks into the pane within a double click's time, a Display
        // between them: each a click of its own, not a double click that
        // selects a word (under Wine the rich edit counts its own clicks).
        KeptRun {"TwoClicksIntoThePaneAroundADisplay",
            {Step::Write(std::string("93q2N\nFd L  r")), Step::Press(Command::Read), Step::Of(StepKind::ClickPane),
                Step::Press(Command::Display), Step::Of(StepKind::ClickPane), Step::Type(std::string("2qiH"))}},
        // Enter typed at the limit, where the system's rich edit counts a
        // line break as one character and lets it in: cut back, and no undo
        // brings it back.
        // Backspace after a click to the right of the text's one letter,
        // which Wine's rich edit reported its caret after.
        KeptRun {"BackspaceAfterAClickBesideTheLastLetter",
            {Step::Of(StepKind::ClickPane), Step::Of(StepKind::ClickPane), Step::Type(std::string("q")),
                Step::Of(StepKind::ClickPane), Step::Erase(EraseKey::Backspace)}},
        KeptRun {"UndoAfterEnterCutBackAtTheLimit",
            {Step::Write(std::string("Q84  tm\r\n")), Step::Press(Command::Read, PressWay::ScreenReader),
                Step::Press(Command::Display, PressWay::ScreenReader), Step::Of(StepKind::ClickPane),
                Step::Paste(std::string(9140, '1') + std::string("\n") + std::string(9317, 'j')),
                Step::Erase(EraseKey::Delete), Step::Type(std::string("\n\n")), Step::Select(1023030284, 4136229032),
                Step::Of(StepKind::Undo)}},
        // Display puts the caret at the end, wherever the user left it.
        KeptRun {"CaretAtTheEndAfterDisplay",
            {Step::Write("qnWy d\r\np 4\r\n"), Step::Press(Command::Read, PressWay::ScreenReader),
                Step::Press(Command::Display, PressWay::ScreenReader), Step::Select(3739583855, 3406115454),
                Step::Press(Command::Display)}}),
    RowName());
