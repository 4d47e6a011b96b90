/*
 * Drives the game through a fixed series of steps, each starting on the screen where the one
 * before it ended. Input goes through Do, which parses a script line and gives it to the runner;
 * between inputs, WaitFor and PlayUntil let simulated time pass until a condition on the scene or
 * the game state holds. An Outcome with a value is a failure message, and it travels up unchanged
 * or prefixed until Run prints it and stops.
 */
#include "app/sim/core/Autoplay.h"

#include <typeinfo>

#include "app/script/SceneQuery.h"
#include "app/script/ScriptParser.h"
#include "app/script/ScriptRunner.h"
#include "app/sim/core/Simulator.h"
#include "engine/core/TypeName.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/SceneObject.h"
#include "game/core/AllEnums.h"
#include "game/core/GameManager.h"
#include "game/input/SwipeController.h"
#include "game/ui/panel/PopupFactory.h"
#include "game/ui/panel/ScreenFactory.h"

namespace sim {

namespace {

// These names serve both as the object names that are clicked and as the text turned into a trick
// type, so they must fit both uses.
constexpr const char* kFirstTrick = "Ombry_No_Hand";
constexpr const char* kSecondTrick = "Side_Hang_and_Wave";
// A practice or a routine that has not ended by then is stuck.
constexpr double kPlayLimit = 180.0;
// Simulated seconds allowed for an expected screen to appear.
constexpr double kScreenLimit = 30.0;
// Enough practices for any authored trick to become ready.
constexpr int kMaxPractices = 10;
// A new player's points unlock the next trick after one or two routines; more means a fault.
constexpr int kMaxRoutines = 4;

// The first panel of the given class decides the answer. A missing factory, or a panel not in its
// list, counts as not shown, so callers can poll before the user interface exists.
template <typename Factory>
bool PanelShown(Factory* factory, const std::string& panelClass) {
    if (factory == nullptr) {
        return false;
    }
    for (auto* panel : factory->allPanels) {
        if (panel != nullptr && engine::ShortTypeName(typeid(*panel)) == panelClass) {
            return panel->gameObject().activeSelf();
        }
    }
    return false;
}

}  // namespace

Autoplay::Autoplay(Simulator& simulator, ScriptRunner& runner) : sim_(simulator), runner_(runner) {}

// The order of the journey matters: a routine is built from the two tricks practised before it,
// and the last step needs the popup that the routines bring up.
int Autoplay::Run(std::ostream& err) {
    const std::pair<std::string, std::function<Outcome()>> journey[] = {
        {"first start", [this] { return FirstStart(); }},
        {"tutorial", [this] { return Tutorial(); }},
        {std::string("practise ") + kFirstTrick,
         [this] { return PractiseUntilReady(kFirstTrick); }},
        {std::string("practise ") + kSecondTrick,
         [this] { return PractiseUntilReady(kSecondTrick); }},
        {"routines until a trick unlocks", [this] { return RoutinesUntilUnlock(); }},
        {"new trick", [this] { return NewTrick(); }},
    };
    for (const auto& [name, step] : journey) {
        step_ = name;
        sim_.Say("autoplay " + step_);
        // A value here means failure, so the body runs when the step went wrong.
        if (const Outcome failure = step()) {
            err << "autoplay: " << step_ << ": " << *failure << '\n';
            return 1;
        }
    }
    sim_.Say("autoplay reached the end");
    return 0;
}

Autoplay::Outcome Autoplay::Do(const std::string& line) {
    std::optional<ScriptError> error;
    const auto commands = ScriptParser::Parse(line, error);
    // Exactly one command is required, because only the first would be run.
    if (error || commands.size() != 1) {
        return "cannot read '" + line + "'";
    }
    if (const Outcome failure = runner_.Run(commands.front())) {
        return line + ": " + *failure;
    }
    return std::nullopt;
}

// Lets frames pass without giving any input, for screens that come by themselves; PlayUntil is the
// counterpart for gameplay that waits on the player.
Autoplay::Outcome Autoplay::WaitFor(const std::function<bool()>& done, double limitSeconds,
                                    const std::string& what) {
    if (!sim_.RunUntil(done, limitSeconds)) {
        return what + " did not happen within " + Transcript::FormatTime(limitSeconds) + " s";
    }
    return std::nullopt;
}

Autoplay::Outcome Autoplay::PlayUntil(const std::function<bool()>& done, double limitSeconds,
                                      const std::string& what) {
    // The deadline is in simulated time and is checked between commands, so the last command may
    // run past it. Starting at 40 with a limit of 180, no new command is given from 220 on.
    const double end = sim_.now() + limitSeconds;
    while (!done()) {
        // done() is asked first, so a condition met right at the deadline still counts as success.
        // A request to quit ends the loop with the same message as a timeout.
        if (sim_.now() >= end || sim_.quitRequested()) {
            return what + " did not happen within " + Transcript::FormatTime(limitSeconds) + " s";
        }
        const bool asked =
            Trickfield::SwipeController::expectedInput != Trickfield::InputAction::none;
        // With no input asked for, a single frame passes, so the next request is noticed on the
        // frame it appears.
        if (const Outcome failure = Do(asked ? "do-expected" : "frames 1")) {
            return failure;
        }
    }
    return std::nullopt;
}

// Callers need not know whether a class is a screen or a popup, as both factories are searched.
bool Autoplay::Shown(const std::string& panelClass) const {
    return PanelShown(Trickfield::ScreenFactory::Instance(), panelClass) ||
           PanelShown(Trickfield::PopupFactory::Instance(), panelClass);
}

bool Autoplay::Active(const std::string& objectName) const {
    return !SceneQuery::ActiveObjectsNamed(sim_.engine().scene(), objectName).empty();
}

// Also false when there is no manager, the name is no known trick or the trick is not in the list,
// so a misspelt name looks like one that never becomes ready.
bool Autoplay::ReadyToPerform(const std::string& trick) const {
    const Trickfield::GameManager* manager = Trickfield::GameManager::GetInstance();
    const auto type = Trickfield::TrickTypeFromString(trick);
    if (manager == nullptr || !type) {
        return false;
    }
    for (const Trickfield::Trick& entry : manager->availableTricks.trick) {
        if (entry.trickType == *type) {
            return entry.isReadyToPerform;
        }
    }
    return false;
}

Autoplay::Outcome Autoplay::FirstStart() {
    return WaitFor([this] { return Shown("HomeScreen"); }, kScreenLimit, "the home screen");
}

Autoplay::Outcome Autoplay::Tutorial() {
    // The home tutorial opens by itself for a new player; page through it to its end.
    if (const Outcome failure =
            WaitFor([this] { return Active("tutorialPanel"); }, 5.0,
                    "the tutorial of a new player (is the data folder fresh?)")) {
        return failure;
    }
    // The page limit keeps a panel that ignores its buttons from looping forever; the check after
    // the loop tells that case from a tutorial that closed.
    for (int page = 0; page < 20 && Active("tutorialPanel"); ++page) {
        // gotItButton wins whenever it is active, and nextButton is clicked otherwise.
        const Outcome failure =
            Do(Active("gotItButton") ? "click gotItButton" : "click nextButton");
        if (failure) {
            return failure;
        }
        // Gives the click time to take effect before the panel and its buttons are looked at
        // again.
        if (const Outcome waited = Do("wait 0.5")) {
            return waited;
        }
    }
    if (Active("tutorialPanel")) {
        return std::string("the tutorial did not close after 20 pages");
    }
    return std::nullopt;
}

// A trick that is ready already needs no practice, and the method then returns without leaving the
// current screen.
Autoplay::Outcome Autoplay::PractiseUntilReady(const std::string& trick) {
    for (int attempt = 0; attempt < kMaxPractices && !ReadyToPerform(trick); ++attempt) {
        // A finished practice ends on this list, so later rounds, and the second trick after a
        // practised first one, skip the way in.
        if (!Shown("PracticeTricksScreen")) {
            if (const Outcome failure = Do("click PracticeBtn")) {
                return failure;
            }
            if (const Outcome failure = WaitFor([this] { return Shown("PracticeTricksScreen"); },
                                                kScreenLimit, "the practice list")) {
                return failure;
            }
        }
        if (const Outcome failure = Do("click " + trick)) {
            return failure;
        }
        if (const Outcome failure = WaitFor([this] { return Shown("GamePlayScreen"); },
                                            kScreenLimit, "the gameplay screen")) {
            return failure;
        }
        if (const Outcome failure = PlayUntil([this] { return Shown("PracticeTricksScreen"); },
                                              kPlayLimit, "the end of the practice")) {
            return failure;
        }
    }
    // Asked again because the loop also ends when the attempts run out: a tenth practice that
    // makes the trick ready still succeeds.
    if (!ReadyToPerform(trick)) {
        return trick + " is not ready to perform after " + std::to_string(kMaxPractices) +
               " practices";
    }
    return std::nullopt;
}

Autoplay::Outcome Autoplay::PerformRoutine() {
    // After practising, the game stands on the practice list and must go back; after an earlier
    // routine it is already on its way home.
    if (Shown("PracticeTricksScreen")) {
        if (const Outcome failure = Do("click BackButton")) {
            return failure;
        }
    }
    if (const Outcome failure =
            WaitFor([this] { return Shown("HomeScreen"); }, kScreenLimit, "the home screen")) {
        return failure;
    }
    if (const Outcome failure = Do("click PerformBtn")) {
        return failure;
    }
    if (const Outcome failure = WaitFor([this] { return Shown("RoutienScreen"); }, kScreenLimit,
                                        "the routine builder")) {
        return failure;
    }
    // Five clicks fill the routine in playing order, alternating the two tricks, before
    // ReadyButton starts it.
    for (const char* trick : {kFirstTrick, kSecondTrick, kFirstTrick, kSecondTrick, kFirstTrick}) {
        if (const Outcome failure = Do(std::string("click ") + trick)) {
            return failure;
        }
    }
    if (const Outcome failure = Do("click ReadyButton")) {
        return failure;
    }
    return PlayUntil([this] { return Shown("ResultScreen"); }, kPlayLimit,
                     "the result of the routine");
}

Autoplay::Outcome Autoplay::RoutinesUntilUnlock() {
    for (int routine = 1; routine <= kMaxRoutines; ++routine) {
        sim_.Say("autoplay routine " + std::to_string(routine));
        if (const Outcome failure = PerformRoutine()) {
            return failure;
        }
        // The result screen adds the points; going home evaluates the unlocks and offers a
        // newly unlocked trick.
        if (const Outcome failure = Do("wait 2")) {
            return failure;
        }
        if (const Outcome failure = Do("click HomeButton")) {
            return failure;
        }
        // Calls RunUntil directly because no popup within three seconds is not a failure here: it
        // means another routine is needed, and the game is already heading home for it.
        if (sim_.RunUntil([this] { return Shown("PracticeTrickPopUp"); }, 3.0)) {
            return std::nullopt;
        }
    }
    return "no trick was offered after " + std::to_string(kMaxRoutines) + " routines";
}

// Relies on the popup that RoutinesUntilUnlock left open.
Autoplay::Outcome Autoplay::NewTrick() {
    if (const Outcome failure = Do("click PracticeNow")) {
        return failure;
    }
    if (const Outcome failure = WaitFor([this] { return Shown("GamePlayScreen"); }, kScreenLimit,
                                        "the practice of the new trick")) {
        return failure;
    }
    // Ends on the practice list, as the earlier practices do.
    return PlayUntil([this] { return Shown("PracticeTricksScreen"); }, kPlayLimit,
                     "the end of the new trick's practice");
}

}  // namespace sim
