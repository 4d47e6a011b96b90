/*
 * Runs simulator scripts against a ScriptedGame. The constructor fills a table that maps a
 * command's name to its argument limits and a function; RunAll checks the whole script against
 * that table, then passes the commands one by one to Run. An Outcome is empty on success and
 * otherwise holds the reason for the failure, which travels back up unchanged until RunAll prints
 * it with the line number. Commands act on the game through `sim_`, look at the scene through
 * SceneQuery, and share the transcript, where WaitLog and expect-log consume the lines they match.
 */
#include "app/script/ScriptRunner.h"

#include <cmath>

#include "app/script/ReadNumber.h"
#include "app/script/SceneQuery.h"
#include "app/script/ScriptedGame.h"
#include "app/script/Transcript.h"
#include "engine/platform/headless/PlayerDriver.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/store/SettingsStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/TextLabel.h"
#include "game/core/AllEnums.h"
#include "game/core/GameManager.h"
#include "game/input/SwipeController.h"

namespace sim {

namespace {

using Args = std::vector<std::string>;

// Zero is accepted, so "wait 0" is valid. The finite test is needed because std::from_chars reads
// "inf" and "nan", and a NaN would pass the test for negative values.
std::optional<double> Seconds(const std::string& text) {
    const auto value = ReadNumber<double>(text);
    if (!value || !std::isfinite(*value) || *value < 0.0) {
        return std::nullopt;
    }
    return value;
}

std::string NotSeconds(const std::string& text) {
    return "'" + text + "' is not a number of seconds";
}

// The direction of a swipe word, x to the right and y up; nothing for an unknown word.
std::optional<glm::vec2> SwipeDirection(const std::string& word) {
    // Built once, on the first call. The diagonals are (±1, ±1) and so longer than the straight
    // directions; they are handed to the game without being scaled to length 1.
    static const std::map<std::string, glm::vec2> directions = {
        {"up", {0.0f, 1.0f}},          {"down", {0.0f, -1.0f}},       {"left", {-1.0f, 0.0f}},
        {"right", {1.0f, 0.0f}},       {"up-left", {-1.0f, 1.0f}},    {"up-right", {1.0f, 1.0f}},
        {"down-left", {-1.0f, -1.0f}}, {"down-right", {1.0f, -1.0f}},
    };
    const auto it = directions.find(word);
    if (it == directions.end()) {
        return std::nullopt;
    }
    return it->second;
}

// The key must exist, because the result of KindOf is dereferenced unchecked; callers test HasKey
// first. Strings come back without quotes, so that ExpectStore can compare them directly with a
// script's argument.
std::string StoredText(const engine::SettingsStore& store, const std::string& key) {
    switch (*store.KindOf(key)) {
        case engine::SettingsStore::Kind::Int:
            return std::to_string(store.GetInt(key));
        case engine::SettingsStore::Kind::Float: {
            char buffer[32];
            const auto result = std::to_chars(buffer, buffer + sizeof buffer, store.GetFloat(key));
            return std::string(buffer, result.ptr);
        }
        case engine::SettingsStore::Kind::String:
            break;
    }
    return store.GetString(key);
}

// Reads the static afresh on each call, which is what lets the condition in WaitInput notice a
// change while frames run.
Trickfield::InputAction ExpectedInput() {
    return Trickfield::SwipeController::expectedInput;
}

}  // namespace

// The commands registered here capture `this`, so the table works only as long as this very object
// lives; a copied table would still act on the first runner.
ScriptRunner::ScriptRunner(ScriptedGame& game) : sim_(game) {
    AddTimeCommands();
    AddInputCommands();
    AddLookingCommands();
    AddChecks();
}

// Both limits are inclusive. A name that is already in the table is replaced, with its limits as
// well as its function.
void ScriptRunner::Add(const std::string& name, std::size_t minArgs, std::size_t maxArgs,
                       Command run) {
    table_[name] = Entry{minArgs, maxArgs, std::move(run)};
}

// Goes through Add, so a command given the name of a built-in one takes its place.
void ScriptRunner::AddCommand(const std::string& name, std::size_t minArgs, std::size_t maxArgs,
                              Command run) {
    Add(name, minArgs, maxArgs, std::move(run));
}

// Looks at names and argument counts only and runs nothing. Whether an argument makes sense, such
// as a number or a direction, is decided by the command itself when it runs.
std::optional<ScriptError> ScriptRunner::Check(const std::vector<ScriptCommand>& commands) const {
    for (const ScriptCommand& command : commands) {
        const auto it = table_.find(command.name);
        if (it == table_.end()) {
            return ScriptError{command.line, "unknown command '" + command.name + "'"};
        }
        const Entry& entry = it->second;
        const std::size_t count = command.args.size();
        if (count < entry.minArgs || count > entry.maxArgs) {
            // For "drag" with 3 arguments the message reads "drag takes 4 to 5 argument(s), not
            // 3"; with equal limits just the one number is given.
            std::string wanted = std::to_string(entry.minArgs);
            if (entry.maxArgs != entry.minArgs) {
                wanted += " to " + std::to_string(entry.maxArgs);
            }
            return ScriptError{command.line, command.name + " takes " + wanted +
                                                 " argument(s), not " + std::to_string(count)};
        }
    }
    return std::nullopt;
}

// Checks the command again, because Run can be called without RunAll. After that check `table_.at`
// cannot throw, and the command's function can index its required arguments without testing the
// count.
std::optional<std::string> ScriptRunner::Run(const ScriptCommand& command) {
    if (const auto error = Check({command})) {
        return error->reason;
    }
    if (auto failure = table_.at(command.name).run(command.args)) {
        return failure;
    }
    // The watch is asked only after a command that succeeded, and a failure it reports counts as
    // that command's failure.
    return watch_ ? watch_() : std::nullopt;
}

// The whole script is checked before its first command runs, so a misspelt name on the last line
// stops the run before the game is touched. The result is 1 for a bad script or a failed command
// and 0 otherwise.
int ScriptRunner::RunAll(const std::vector<ScriptCommand>& commands, std::ostream& err) {
    if (const auto error = Check(commands)) {
        err << "line " << error->line << ": " << error->reason << '\n';
        return 1;
    }
    for (const ScriptCommand& command : commands) {
        // A game that closed itself can only be started again.
        if (sim_.quitRequested() && command.name != "restart") {
            err << "line " << command.line << ": not run, the game has closed\n";
            // A closed game ends the run without counting as a failure. The remaining commands are
            // not looked at, so a "restart" has to come directly after the command during which
            // the game closed.
            return 0;
        }
        if (const auto failure = Run(command)) {
            err << "line " << command.line << ": " << command.name << ": " << *failure << '\n';
            return 1;
        }
    }
    return 0;
}

// --- Time -----------------------------------------------------------------------------------

void ScriptRunner::AddTimeCommands() {
    Add("wait", 1, 1, [this](const Args& args) -> Outcome {
        const auto seconds = Seconds(args[0]);
        if (!seconds) {
            return NotSeconds(args[0]);
        }
        sim_.Seconds(*seconds);
        return std::nullopt;
    });
    // Takes a whole number from 0: "1.5" is refused, because reading an int stops at the point and
    // leaves characters over.
    Add("frames", 1, 1, [this](const Args& args) -> Outcome {
        const auto count = ReadNumber<int>(args[0]);
        if (!count || *count < 0) {
            return "'" + args[0] + "' is not a number of frames";
        }
        sim_.Frames(*count);
        return std::nullopt;
    });
    Add("wait-log", 1, 2, [this](const Args& args) { return WaitLog(args); });
    Add("wait-input", 1, 2, [this](const Args& args) { return WaitInput(args); });
}

// Lets the game run until a transcript line contains the text or the limit is reached. The line is
// consumed after the wait has succeeded; a timeout returns earlier and consumes nothing.
ScriptRunner::Outcome ScriptRunner::WaitLog(const Args& args) {
    double limit = kDefaultWaitLimit;
    if (args.size() == 2) {
        const auto seconds = Seconds(args[1]);
        if (!seconds) {
            return NotSeconds(args[1]);
        }
        limit = *seconds;
    }
    Transcript& transcript = sim_.transcript();
    const bool found = sim_.RunUntil([&] { return transcript.Find(args[0]).has_value(); }, limit);
    if (!found) {
        return "no line containing " + Transcript::Quote(args[0]) + " within " +
               Transcript::FormatTime(limit) + " s";
    }
    transcript.Consume(args[0]);
    return std::nullopt;
}

// The input's name and the limit are both checked before time runs, so a misspelt word fails at
// once and not after the full wait.
ScriptRunner::Outcome ScriptRunner::WaitInput(const Args& args) {
    const auto wanted = Trickfield::InputActionFromString(args[0]);
    if (!wanted) {
        return "unknown input '" + args[0] + "'";
    }
    double limit = kDefaultWaitLimit;
    if (args.size() == 2) {
        const auto seconds = Seconds(args[1]);
        if (!seconds) {
            return NotSeconds(args[1]);
        }
        limit = *seconds;
    }
    // The input is read again for the message, so it names what is expected at the end of the
    // wait.
    if (!sim_.RunUntil([&] { return ExpectedInput() == *wanted; }, limit)) {
        return "the expected input is still " + std::string(Trickfield::ToString(ExpectedInput())) +
               " after " + Transcript::FormatTime(limit) + " s";
    }
    return std::nullopt;
}

// --- Input ----------------------------------------------------------------------------------

void ScriptRunner::AddInputCommands() {
    Add("click", 1, 2, [this](const Args& args) { return Click(args); });
    Add("tap-at", 2, 2, [this](const Args& args) { return TapAt(args); });
    Add("drag", 4, 5, [this](const Args& args) { return Drag(args); });
    Add("scroll", 2, 2, [this](const Args& args) { return Scroll(args); });
    Add("swipe", 1, 1, [this](const Args& args) -> Outcome {
        const auto direction = SwipeDirection(args[0]);
        if (!direction) {
            return "unknown direction '" + args[0] +
                   "' (up, down, left, right, up-left, up-right, down-left, down-right)";
        }
        return Touch("swipe " + args[0], [&] { sim_.Swipe(*direction); });
    });
    // The only word let through is "ccw", so from here on having an argument at all means
    // counterclockwise.
    Add("circle", 0, 1, [this](const Args& args) -> Outcome {
        if (!args.empty() && args[0] != "ccw") {
            return "circle takes only 'ccw', not '" + args[0] + "'";
        }
        return Touch(args.empty() ? "circle" : "circle ccw", [&] { sim_.Circle(!args.empty()); });
    });
    Add("tap", 0, 0, [this](const Args&) { return Touch("tap", [&] { sim_.Tap(); }); });
    Add("hold", 1, 1, [this](const Args& args) -> Outcome {
        const auto seconds = Seconds(args[0]);
        if (!seconds) {
            return NotSeconds(args[0]);
        }
        return Touch("hold " + args[0], [&] { sim_.Hold(*seconds); });
    });
    Add("shake", 0, 0, [this](const Args&) { return Touch("shake", [&] { sim_.Shake(); }); });
    // Tilt is a lasting value and not a touch, so it does not go through Touch and is accepted
    // while the game is paused. Negative values are allowed.
    Add("tilt", 1, 1, [this](const Args& args) -> Outcome {
        const auto x = ReadNumber<float>(args[0]);
        if (!x || !std::isfinite(*x)) {
            return "'" + args[0] + "' is not an acceleration in g";
        }
        Echo("tilt " + args[0]);
        sim_.Tilt(*x);
        return std::nullopt;
    });
    Add("back", 0, 0, [this](const Args&) { return Touch("back", [&] { sim_.Back(); }); });
    // Checked against both words first, so that the comparison with "gained" below can stand for a
    // plain yes or no.
    Add("focus", 1, 1, [this](const Args& args) -> Outcome {
        if (args[0] != "lost" && args[0] != "gained") {
            return "focus takes 'lost' or 'gained', not '" + args[0] + "'";
        }
        Echo("focus " + args[0]);
        sim_.SetFocus(args[0] == "gained");
        return std::nullopt;
    });
    // Pausing a paused game is a failure and not a no-op, so a script that has lost track of the
    // state stops here; "resume" mirrors this.
    Add("pause", 0, 0, [this](const Args&) -> Outcome {
        if (sim_.paused()) {
            return std::string("the game is paused already");
        }
        // Written before the call, so that the input's line stands ahead of lines the pause itself
        // may cause.
        Echo("pause");
        sim_.SetPaused(true);
        return std::nullopt;
    });
    Add("resume", 0, 0, [this](const Args&) -> Outcome {
        if (!sim_.paused()) {
            return std::string("the game is not paused");
        }
        Echo("resume");
        sim_.SetPaused(false);
        return std::nullopt;
    });
    // The one command RunAll lets through after the game has closed.
    Add("restart", 0, 0, [this](const Args&) -> Outcome {
        sim_.Restart();
        return std::nullopt;
    });
    Add("do-expected", 0, 0, [this](const Args&) { return DoExpected(); });
    // The transcript line is written only once the screenshot has succeeded, so a failed one
    // leaves no trace there.
    Add("screenshot", 1, 1, [this](const Args& args) -> Outcome {
        if (Outcome failed = sim_.Screenshot(args[0])) {
            return failed;
        }
        sim_.Say("screenshot " + args[0]);
        return std::nullopt;
    });
}

// Gives what the script did a prefix of its own, for example "input swipe up", which sets it apart
// from the "gesture" lines that tell what the game recognised.
void ScriptRunner::Echo(const std::string& input) {
    sim_.Say("input " + input);
}

ScriptRunner::Outcome ScriptRunner::Refused() const {
    if (sim_.paused()) {
        return std::string("the game is paused and takes no input until 'resume'");
    }
    return std::nullopt;
}

// The common path of the simple gestures: refuse while paused, write the input line, then perform
// it. `give` is called before Touch returns and is not kept, which is why callers can capture
// their locals by reference.
ScriptRunner::Outcome ScriptRunner::Touch(const std::string& input,
                                          const std::function<void()>& give) {
    if (Outcome refused = Refused()) {
        return refused;
    }
    Echo(input);
    give();
    return std::nullopt;
}

// Taps the first candidate in scene order unless a position is given. With three candidates "#3"
// takes `candidates[2]`, while "#4" fails with "only 3 button(s) match".
ScriptRunner::Outcome ScriptRunner::Click(const Args& args) {
    if (Outcome refused = Refused()) {
        return refused;
    }
    std::size_t index = 1;
    if (args.size() == 2) {
        const std::string& which = args[1];
        // The size test refuses a bare "#", and the test below refuses "#0", since positions count
        // from 1. That also keeps `index - 1` from wrapping around.
        const auto k = which.size() > 1 && which[0] == '#' ? ReadNumber<int>(which.substr(1))
                                                           : std::optional<int>();
        if (!k || *k < 1) {
            return "'" + which + "' is not #K (a position from #1)";
        }
        index = static_cast<std::size_t>(*k);
    }
    engine::Scene& scene = sim_.engine().scene();
    const auto candidates = SceneQuery::ClickCandidates(scene, args[0]);
    if (candidates.empty()) {
        return "no active, interactable button named or showing " + Transcript::Quote(args[0]);
    }
    if (index > candidates.size()) {
        return "only " + std::to_string(candidates.size()) + " button(s) match " +
               Transcript::Quote(args[0]);
    }
    // A finger taps the button where the player sees it; whatever lies on top takes the tap.
    if (const auto problem = sim_.TapButton(*candidates[index - 1])) {
        return *problem;
    }
    return std::nullopt;
}

// Sets `problem` only when it returns nothing. Fractions of a pixel are allowed, but the far edges
// are not: on a screen 1080 wide, 1079.5 is a valid x and 1080 is off the screen.
std::optional<glm::vec2> ScriptRunner::ScreenPoint(const std::string& x, const std::string& y,
                                                   std::string& problem) const {
    const auto px = ReadNumber<float>(x);
    const auto py = ReadNumber<float>(y);
    if (!px || !py || !std::isfinite(*px) || !std::isfinite(*py)) {
        problem = "'" + x + " " + y + "' is not a point in pixels";
        return std::nullopt;
    }
    const glm::ivec2 screen = sim_.screenSize();
    if (*px < 0.0f || *py < 0.0f || *px >= static_cast<float>(screen.x) ||
        *py >= static_cast<float>(screen.y)) {
        problem = "(" + x + ", " + y + ") is off the screen, which is " + std::to_string(screen.x) +
                  " x " + std::to_string(screen.y) + " pixels";
        return std::nullopt;
    }
    return glm::vec2(*px, *py);
}

ScriptRunner::Outcome ScriptRunner::TapAt(const Args& args) {
    std::string problem;
    const auto point = ScreenPoint(args[0], args[1], problem);
    if (!point) {
        return problem;
    }
    sim_.TapAt(*point);
    return std::nullopt;
}

// Both points and the duration are checked before the game is touched, so a wrong end point does
// not leave a drag half done.
ScriptRunner::Outcome ScriptRunner::Drag(const Args& args) {
    std::string problem;
    const auto from = ScreenPoint(args[0], args[1], problem);
    if (!from) {
        return problem;
    }
    const auto to = ScreenPoint(args[2], args[3], problem);
    if (!to) {
        return problem;
    }
    double seconds = engine::PlayerDriver::kDragSeconds;
    if (args.size() == 5) {
        const auto given = Seconds(args[4]);
        // Seconds accepts 0, which a drag may not last, hence the second test.
        if (!given || *given <= 0.0) {
            return "'" + args[4] + "' is not a positive number of seconds";
        }
        seconds = *given;
    }
    sim_.Drag(*from, *to, seconds);
    return std::nullopt;
}

// The distance may be negative. The view is looked up anew each time, so no pointer into the scene
// is kept from one command to the next.
ScriptRunner::Outcome ScriptRunner::Scroll(const Args& args) {
    const auto dy = ReadNumber<float>(args[1]);
    if (!dy || !std::isfinite(*dy)) {
        return "'" + args[1] + "' is not a distance in pixels";
    }
    const engine::ScrollView* view = SceneQuery::ScrollViewNamed(sim_.engine().scene(), args[0]);
    if (view == nullptr) {
        return "no active scroll view on or below an object named " + Transcript::Quote(args[0]);
    }
    if (const auto problem = sim_.Scroll(*view, *dy)) {
        return *problem;
    }
    return std::nullopt;
}

// Performs whatever gesture the gameplay asks for at this moment. It writes the same input line as
// the command a script would have used, so "do-expected" during a swipeUp prompt gives "input
// swipe up".
ScriptRunner::Outcome ScriptRunner::DoExpected() {
    using Trickfield::InputAction;
    // Read once, so the line written and the gesture made belong to the same input.
    const InputAction expected = ExpectedInput();
    static const std::map<InputAction, const char*> swipes = {
        {InputAction::swipeUp, "up"},
        {InputAction::swipeDown, "down"},
        {InputAction::swipeLeft, "left"},
        {InputAction::swipeRight, "right"},
        {InputAction::swipeUpLeft, "up-left"},
        {InputAction::swipeUpRight, "up-right"},
        {InputAction::swipeDownLeft, "down-left"},
        {InputAction::swipeDownRight, "down-right"},
    };
    if (const auto it = swipes.find(expected); it != swipes.end()) {
        // The direction can be dereferenced unchecked because the eight words in `swipes` are also
        // keys in SwipeDirection. A word added here has to be added there too.
        return Touch(std::string("swipe ") + it->second,
                     [&] { sim_.Swipe(*SwipeDirection(it->second)); });
    }
    switch (expected) {
        case InputAction::swipeCircle:
            return Touch("circle", [&] { sim_.Circle(false); });
        case InputAction::swipeCircleCC:
            return Touch("circle ccw", [&] { sim_.Circle(true); });
        case InputAction::tap:
            return Touch("tap", [&] { sim_.Tap(); });
        case InputAction::shake:
            return Touch("shake", [&] { sim_.Shake(); });
        // `none` ends up here, as does any input without a gesture above, and the command fails
        // with the input's name.
        default:
            break;
    }
    return "the gameplay expects no input now (" + std::string(Trickfield::ToString(expected)) +
           ")";
}

// --- Looking --------------------------------------------------------------------------------

void ScriptRunner::AddLookingCommands() {
    // Writes to the transcript and cannot fail: a scene without buttons simply adds no lines.
    // Buttons that cannot be clicked are listed too, marked "not-interactable".
    Add("buttons", 0, 0, [this](const Args&) -> Outcome {
        for (const engine::Button* button : SceneQuery::ActiveButtons(sim_.engine().scene())) {
            sim_.Say("button " + button->gameObject().Path() + " " +
                     Transcript::Quote(SceneQuery::Caption(*button)) +
                     (button->interactable ? " interactable" : " not-interactable"));
        }
        return std::nullopt;
    });
    Add("labels", 0, 0, [this](const Args&) -> Outcome {
        for (const engine::TextLabel* label : SceneQuery::ActiveLabels(sim_.engine().scene())) {
            sim_.Say("label " + label->gameObject().Path() + " " +
                     Transcript::Quote(label->text()));
        }
        return std::nullopt;
    });
}

// --- Checks ---------------------------------------------------------------------------------

void ScriptRunner::AddChecks() {
    // Compares whole texts, so "Play" does not match a label showing "Play again". The checks
    // below copy this lambda, because the local one is gone once AddChecks returns; the copies
    // hold just `this`.
    auto shown = [this](const std::string& text) {
        for (const engine::TextLabel* label : SceneQuery::ActiveLabels(sim_.engine().scene())) {
            if (label->text() == text) {
                return true;
            }
        }
        return false;
    };
    // Judges the scene as it is now and runs no frames; a script that needs the text to appear has
    // to wait first.
    Add("expect-text", 1, 1, [shown](const Args& args) -> Outcome {
        if (!shown(args[0])) {
            return "no active label shows " + Transcript::Quote(args[0]);
        }
        return std::nullopt;
    });
    Add("expect-no-text", 1, 1, [shown](const Args& args) -> Outcome {
        if (shown(args[0])) {
            return "an active label shows " + Transcript::Quote(args[0]);
        }
        return std::nullopt;
    });
    Add("expect-active", 1, 1, [this](const Args& args) -> Outcome {
        if (SceneQuery::ActiveObjectsNamed(sim_.engine().scene(), args[0]).empty()) {
            return "no object named " + Transcript::Quote(args[0]) + " is active";
        }
        return std::nullopt;
    });
    // Several objects may share the name and one active among them is enough to fail; the message
    // gives the path of the first in scene order.
    Add("expect-inactive", 1, 1, [this](const Args& args) -> Outcome {
        const auto active = SceneQuery::ActiveObjectsNamed(sim_.engine().scene(), args[0]);
        if (!active.empty()) {
            return active.front()->Path() + " is active";
        }
        return std::nullopt;
    });
    Add("expect-interactable", 1, 1,
        [this](const Args& args) { return ExpectInteractable(args[0], true); });
    Add("expect-not-interactable", 1, 1,
        [this](const Args& args) { return ExpectInteractable(args[0], false); });
    // The name is checked before the manager is looked up, so a misspelt state is reported as such
    // even when there is no manager.
    Add("expect-state", 1, 1, [this](const Args& args) -> Outcome {
        const auto wanted = Trickfield::GameStateFromString(args[0]);
        if (!wanted) {
            return "unknown game state '" + args[0] + "'";
        }
        const Trickfield::GameManager* manager = Trickfield::GameManager::GetInstance();
        if (manager == nullptr) {
            return std::string("there is no game manager (is the main scene open?)");
        }
        if (manager->gameState() != *wanted) {
            return "the game state is " + std::string(Trickfield::ToString(manager->gameState()));
        }
        return std::nullopt;
    });
    // Needs no `this`, since the expected input is a static of the game and not reached through
    // `sim_`.
    Add("expect-input", 1, 1, [](const Args& args) -> Outcome {
        const auto wanted = Trickfield::InputActionFromString(args[0]);
        if (!wanted) {
            return "unknown input '" + args[0] + "'";
        }
        if (ExpectedInput() != *wanted) {
            return "the expected input is " + std::string(Trickfield::ToString(ExpectedInput()));
        }
        return std::nullopt;
    });
    // Negative numbers are read as well, but "10.0" is refused as not whole.
    Add("expect-points", 1, 1, [](const Args& args) -> Outcome {
        const auto wanted = ReadNumber<int>(args[0]);
        if (!wanted) {
            return "'" + args[0] + "' is not a whole number";
        }
        const Trickfield::GameManager* manager = Trickfield::GameManager::GetInstance();
        if (manager == nullptr) {
            return std::string("there is no game manager (is the main scene open?)");
        }
        if (manager->totalPoints != *wanted) {
            return "the show points are " + std::to_string(manager->totalPoints);
        }
        return std::nullopt;
    });
    Add("expect-store", 1, 2, [this](const Args& args) { return ExpectStore(args); });
    Add("expect-no-store", 1, 1, [this](const Args& args) -> Outcome {
        const engine::SettingsStore& store = sim_.engine().settings();
        if (store.HasKey(args[0])) {
            return args[0] + " is stored: " + Transcript::Quote(StoredText(store, args[0]));
        }
        return std::nullopt;
    });
    // Looks at the lines already written and runs no frames, unlike "wait-log". A match is
    // consumed, so successive checks follow the order of the transcript.
    Add("expect-log", 1, 1, [this](const Args& args) -> Outcome {
        if (!sim_.transcript().Consume(args[0])) {
            return "no line after the log cursor contains " + Transcript::Quote(args[0]);
        }
        return std::nullopt;
    });
}

// Considers enabled buttons sitting directly on an active object of that name. Unlike
// ClickCandidates it searches neither below the object nor by caption, so a name that can be
// clicked may still find no button here.
ScriptRunner::Outcome ScriptRunner::ExpectInteractable(const std::string& name, bool wanted) {
    std::vector<engine::Button*> buttons;
    for (engine::SceneObject* object :
         SceneQuery::ActiveObjectsNamed(sim_.engine().scene(), name)) {
        if (auto* button = object->GetComponent<engine::Button>(); button && button->enabled()) {
            buttons.push_back(button);
        }
    }
    // Fails whichever way the question was put: a button that is not there does not count as "not
    // interactable".
    if (buttons.empty()) {
        return "no active button named " + Transcript::Quote(name);
    }
    bool anyInteractable = false;
    for (const engine::Button* button : buttons) {
        anyInteractable = anyInteractable || button->interactable;
    }
    // One interactable button decides for the whole group. With two buttons of the name and one of
    // them interactable, "expect-interactable" succeeds and "expect-not-interactable" fails.
    if (anyInteractable != wanted) {
        return wanted ? "no button named " + Transcript::Quote(name) + " is interactable"
                      : "a button named " + Transcript::Quote(name) + " is interactable";
    }
    return std::nullopt;
}

// With one argument it is enough that the key exists; with two the value has to match as well.
ScriptRunner::Outcome ScriptRunner::ExpectStore(const Args& args) {
    const engine::SettingsStore& store = sim_.engine().settings();
    if (!store.HasKey(args[0])) {
        return args[0] + " is not stored";
    }
    const std::string stored = StoredText(store, args[0]);
    if (args.size() == 2 && store.KindOf(args[0]) == engine::SettingsStore::Kind::Float) {
        // A real number matches however it is written ("0.50" is 0.5).
        const auto wanted = ReadNumber<float>(args[1]);
        if (!wanted || *wanted != store.GetFloat(args[0])) {
            return args[0] + " holds " + stored;
        }
        return std::nullopt;
    }
    // Whole numbers and strings are compared as text, so a stored 7 matches "7" but not "07".
    if (args.size() == 2 && stored != args[1]) {
        return args[0] + " holds " + Transcript::Quote(stored);
    }
    return std::nullopt;
}

}  // namespace sim
