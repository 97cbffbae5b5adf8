/*
 * Runs steps against a real form and a model of it side by side, and stops at the first
 * disagreement. A Runner drives one run as a small state machine called from a timer: it waits for
 * the form to come to the front, then alternates between making a step and waiting until the
 * window has handled it and matches the model. Random and replayed runs differ only in the
 * function that supplies the next step. Shrink replays ever shorter lists in the same way, and
 * Report turns the outcome into text.
 */
#include "window_walk.h"
#include "names_file.h"
#include "random_steps.h"
#include "window_input.h"

#include "gui_session.h"
#include "scratch_dir.h"
#include "ui/main_window.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <optional>
#include <random>
#include <sstream>

namespace {

using Clock = std::chrono::steady_clock;

// How long the window may take to handle a step, and the desktop to move
// the keyboard, before the walk calls it a failure: far beyond what an idle
// machine needs, as a busy one is slow, never wrong.
std::chrono::seconds patience()
{
    // Whole seconds; a text that is not a number counts as 0, which leaves hardly any time to
    // wait.
    if (const char* set = std::getenv("NAMELIST_WALK_PATIENCE"))
        return std::chrono::seconds(std::atoi(set));
    return std::chrono::seconds(60);
}

// Picks out the differences that may pass by waiting; check gives no other kind a second look.
bool aboutTheKeyboard(const Disagreement& disagreement)
{
    return disagreement.aspect == Aspect::Keyboard || disagreement.aspect == Aspect::Focus;
}

// NAMELIST_WALK_TRACE=1: each step and the window after it, as the walk
// goes.
bool tracing()
{
    // Read once per process; being set is enough, so even 0 turns it on.
    static const bool trace = std::getenv("NAMELIST_WALK_TRACE") != nullptr;
    return trace;
}

bool isFileStep(const Step& step)
{
    switch (step.kind) {
    case StepKind::WriteFile:
    case StepKind::RemoveFile:
    case StepKind::MakeFolder:
    case StepKind::HoldFile:
        return true;
    default:
        return false;
    }
}

// Good for one run: the model, phase and result start fresh with the object and are not reset by
// Run.
class Runner {
public:
    using Next = std::function<std::optional<Step>(const WindowModel&)>;

    explicit Runner(Next next)
        : next_(std::move(next))
    {
    }

    WalkResult Run()
    {
        // Made before the form and, as a local, removed only on return, after the form is gone and
        // file_ has released what it holds.
        const ScratchDir folder;
        TApplication& application = GuiSession::application();
        // The real error box, with its own event loop.
        application.SetMessageBox(nullptr);
        TForm1* form = nullptr;
        application.CreateForm(form);
        form_ = form;
        form->Show();
        input_ = WindowInput::For({*form, form->btnRead, form->btnDisplay, form->btnAtoZ, form->redtafvoer});
        since_ = Clock::now();
        input_->RunUntil([this] { return tick(); });
        // The input was built from references to the form and its controls, so it goes before the
        // form does.
        input_.reset();
        application.DestroyForm(form);
        file_.Release();
        return result_;
    }

private:
    enum class Phase { Starting, Making, Settling };

    // Each call does a little and returns: false asks for another tick, true ends RunUntil.
    bool tick()
    {
        switch (phase_) {
        case Phase::Starting:
            if (input_->FormInFront()) {
                // Goes to Settling rather than Making, so the untouched window is compared with
                // the model's starting state before any step is made.
                phase_ = Phase::Settling;
                since_ = Clock::now();
            } else if (Clock::now() - since_ > patience()) {
                return failed(Aspect::Keyboard, "the form never came to the front with the keyboard");
            }
            return false;
        case Phase::Making:
            return make();
        case Phase::Settling:
            return check();
        }
        return true;
    }

    bool make()
    {
        // Steps that cannot be made and file steps are dealt with on the spot; the loop ends at
        // the first step for the window, whose effects need later ticks, or when no steps are
        // left.
        for (;;) {
            const std::optional<Step> asked = next_(model_);
            if (!asked)
                return true;
            // Recorded as asked, before Applicable adapts or drops it, so that a replay with other
            // steps left out can fit it to its own state afresh.
            result_.steps.push_back(*asked);
            const std::optional<Step> step = model_.Applicable(*asked);
            if (!step)
                continue;
            model_.Apply(*step);
            if (isFileStep(*step)) {
                if (tracing())
                    std::printf("%zu. %s\n", result_.steps.size(), step->Describe().c_str());
                file_.Make(*step);
                continue;
            }
            input_->Make(*step);
            made_ = *step;
            phase_ = Phase::Settling;
            since_ = Clock::now();
            return false;
        }
    }

    bool check()
    {
        // Taken before the window is looked at, so a view that agrees is accepted even when the
        // time is up.
        const bool late = Clock::now() - since_ > patience();
        if (!input_->Settled())
            return late ? failed(Aspect::Box, "the window did not handle the step") : false;
        const WindowView view = viewNow();
        const std::vector<Disagreement> found = model_.Compare(view);
        if (found.empty()) {
            if (tracing())
                std::printf("%zu. %s: %s; the window's selection %zu to %zu\n", result_.steps.size(),
                    made_.Describe().c_str(), model_.Describe().c_str(), view.selectionStart, view.selectionEnd);
            // Only a view that agreed is adopted; the next step is then chosen and fitted with
            // nothing undecided.
            model_.Adopt(view);
            phase_ = Phase::Making;
            return false;
        }
        // The desktop moves the keyboard in its own time.
        if (!late && std::all_of(found.begin(), found.end(), aboutTheKeyboard))
            return false;
        std::string said;
        for (const Disagreement& disagreement : found)
            said += std::string("  ") + NameOf(disagreement.aspect) + ": " + disagreement.detail + "\n";
        return failed(found.front().aspect, said + "  " + model_.Describe());
    }

    WindowView viewNow()
    {
        WindowView view = input_->View();
        // Entries are read from the form's own array, which counts from 1; a count of 0 adds none.
        for (std::int32_t i = 1; i <= form_->iCount; ++i)
            view.names.push_back(form_->arrNames[i]);
        return view;
    }

    // Answers true so that a caller can return it straight from the tick and end the run.
    bool failed(Aspect aspect, const std::string& why)
    {
        result_.agreed = false;
        result_.aspect = aspect;
        result_.failure = why;
        return true;
    }

    Next next_;
    WindowModel model_;
    NamesFile file_;
    // Not owned: the application creates and destroys the form, and this is set only once Run has
    // made it.
    TForm1* form_ = nullptr;
    std::unique_ptr<WindowInput> input_;
    Phase phase_ = Phase::Starting;
    Step made_;
    // Start of the current wait, set anew at each change to Settling; patience is measured from
    // here, per step and not for the whole run.
    Clock::time_point since_;
    WalkResult result_;
};

std::string stepLines(const Steps& steps)
{
    std::string lines;
    for (std::size_t i = 0; i < steps.size(); ++i)
        lines += "  " + std::to_string(i + 1) + ". " + steps[i].Describe() + "\n";
    return lines;
}

std::string stepCode(const Steps& steps)
{
    std::string code;
    for (const Step& step : steps)
        code += "        " + step.AsCode() + ",\n";
    return code;
}

} // namespace

std::size_t WindowWalk::StepsWanted(std::size_t byDefault)
{
    // A text that is not a number gives 0 steps, and the run then checks only the window as first
    // shown.
    if (const char* set = std::getenv("NAMELIST_WALK_STEPS"))
        return static_cast<std::size_t>(std::strtoull(set, nullptr, 10));
    return byDefault;
}

std::uint64_t WindowWalk::SeedWanted(std::uint64_t byDefault)
{
    const char* set = std::getenv("NAMELIST_WALK_SEED");
    if (!set)
        return byDefault;
    if (std::string(set) != "random")
        return std::strtoull(set, nullptr, 10);
    std::random_device device;
    // Two 32-bit draws fill the upper and lower halves of the seed.
    return (static_cast<std::uint64_t>(device()) << 32) ^ device();
}

WalkResult WindowWalk::Random(std::uint64_t seed, std::size_t count)
{
    RandomSteps source(seed);
    std::size_t made = 0;
    // Steps are counted as asked, so those the model turns down use up the count too. The source
    // sees the model as it stands after the step before.
    return Runner([&](const WindowModel& model) -> std::optional<Step> {
        if (made == count)
            return std::nullopt;
        ++made;
        return source.Next(model);
    }).Run();
}

WalkResult WindowWalk::Run(const Steps& steps)
{
    std::size_t at = 0;
    return Runner([&](const WindowModel&) -> std::optional<Step> {
        if (at == steps.size())
            return std::nullopt;
        return steps[at++];
    }).Run();
}

WalkResult WindowWalk::Shrink(const WalkResult& failing)
{
    // A long run is cut in few tries, each of which replays it: the
    // shortest found within the time is the one reported.
    std::chrono::seconds time(180);
    if (const char* set = std::getenv("NAMELIST_WALK_SHRINK_SECONDS"))
        time = std::chrono::seconds(std::atoi(set));
    const Clock::time_point until = Clock::now() + time;
    WalkResult shortest = failing;
    // Tries leaving out runs of chunk steps, from half the list down to single ones. With 8 steps
    // it first drops steps 1 to 4, then 5 to 8, then goes on in twos.
    for (std::size_t chunk = shortest.steps.size() / 2; chunk >= 1;) {
        bool cut = false;
        for (std::size_t at = 0; at < shortest.steps.size() && Clock::now() < until;) {
            Steps fewer = shortest.steps;
            fewer.erase(fewer.begin() + static_cast<std::ptrdiff_t>(at),
                fewer.begin() + static_cast<std::ptrdiff_t>(std::min(at + chunk, fewer.size())));
            const WalkResult tried = Run(fewer);
            // A run failing in another aspect shows a different fault and is not taken. After a
            // cut, at stays put, because the following steps have moved down to it. The replay's
            // own list is kept, which may be shorter still if it failed early.
            if (!tried.agreed && tried.aspect == failing.aspect) {
                shortest = tried;
                cut = true;
            } else {
                at += chunk;
            }
        }
        // The time is looked at between replays only, so one already begun runs to its end.
        if (Clock::now() >= until)
            break;
        // A pass that cut something is repeated at the same size, at most half of what is left,
        // since one removal can make another possible. A fruitless pass halves it, and 1 becomes 0
        // and ends the loop.
        if (!cut)
            chunk /= 2;
        else
            chunk = std::min(chunk, shortest.steps.size() / 2);
    }
    return shortest;
}

std::string WindowWalk::Report(std::uint64_t seed, const WalkResult& first, const WalkResult& shortest)
{
    std::ostringstream out;
    out << "The walk of seed " << seed << " (NAMELIST_WALK_SEED=" << seed << ") disagreed with the model after step "
        << first.steps.size() << ":\n"
        << first.failure << "\nThe shortest run that still fails so (" << shortest.steps.size() << " steps):\n"
        << stepLines(shortest.steps) << shortest.failure << "\nAs a row of the table of cases:\n"
        << stepCode(shortest.steps);
    return out.str();
}
