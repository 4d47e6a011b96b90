#include "app/sim/core/Monkey.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <iterator>
#include <sstream>
#include <utility>

#include "app/script/SceneQuery.h"
#include "app/script/ScriptParser.h"
#include "app/script/ScriptRunner.h"
#include "app/sim/core/Simulator.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "game/core/AllEnums.h"
#include "game/input/SwipeController.h"

namespace sim {

namespace {

constexpr const char* kDirections[] = {"up",      "down",     "left",      "right",
                                       "up-left", "up-right", "down-left", "down-right"};

// How often each kind of event comes, out of the sum, while the game runs. Buttons and the awaited
// gesture come most, so the monkey gets past the home screen into practices and routines. Waits
// and restarts cost the most frames and start-up work per event, so they come rarely enough for
// a soak of a hundred thousand events to fit the sanitizer run.
enum class Kind {
    Button,
    Expected,
    Swipe,
    Circle,
    Tap,
    Hold,
    Shake,
    Tilt,
    Back,
    Pause,
    Focus,
    Restart,
    Wait,
    Frames
};
constexpr std::pair<Kind, std::uint32_t> kWeights[] = {
    {Kind::Button, 300}, {Kind::Expected, 150}, {Kind::Swipe, 100}, {Kind::Circle, 30},
    {Kind::Tap, 40},     {Kind::Hold, 10},      {Kind::Shake, 30},  {Kind::Tilt, 40},
    {Kind::Back, 30},    {Kind::Pause, 8},      {Kind::Focus, 15},  {Kind::Restart, 2},
    {Kind::Wait, 20},    {Kind::Frames, 80},
};

// The transcript is only written out (if at all) in a monkey's run; it is let go of this often.
constexpr std::uint64_t kForgetEvery = 256;

}  // namespace

Monkey::Monkey(Simulator& simulator, ScriptRunner& runner, std::uint32_t seed)
    : sim_(simulator), runner_(runner), seed_(seed), random_(seed) {}

std::uint32_t Monkey::Draw(std::uint32_t below) {
    // Plain modulo: a tiny bias does not matter, and unlike the standard distributions it gives
    // the same numbers from every standard library.
    return static_cast<std::uint32_t>(random_() % below);
}

std::string Monkey::Number(double low, double high, double step) {
    const auto steps = static_cast<std::uint32_t>(std::lround((high - low) / step));
    const double value = low + step * static_cast<double>(Draw(steps + 1));
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

int Monkey::Run(std::uint64_t events, std::ostream& out, std::ostream& log) {
    sim_.CheckInvariants();
    played_.push_back("invariants");
    const auto started = std::chrono::steady_clock::now();
    for (std::uint64_t i = 0; i < events; ++i) {
        const std::string line = NextEvent();
        played_.push_back(line);
        if (const Outcome failure = Play(line)) {
            log << "monkey: event " << i + 1 << " (" << line << "): " << *failure << '\n';
            out << ReplayScript(*failure);
            return 1;
        }
        if (i % kForgetEvery == 0) {
            sim_.transcript().Forget();
        }
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    log << "monkey: " << events << " events with seed " << seed_ << " in " << seconds << " s ("
        << static_cast<long long>(static_cast<double>(events) / std::max(seconds, 1e-9))
        << " events/s, " << static_cast<long long>(std::llround(sim_.now() * 60.0))
        << " frames); every invariant held\n";
    return 0;
}

Monkey::Outcome Monkey::Play(const std::string& line) {
    std::optional<ScriptError> error;
    const auto commands = ScriptParser::Parse(line, error);
    if (error || commands.size() != 1) {
        return "the monkey wrote a line the script cannot read";
    }
    return runner_.Run(commands.front());
}

std::string Monkey::NextEvent() {
    if (sim_.quitRequested()) {
        return "restart";  // the game closed itself; the player opens it again
    }
    if (sim_.paused()) {
        return WhilePaused();
    }
    const bool awaited = Trickfield::SwipeController::expectedInput.of(sim_.engine()) !=
                         Trickfield::InputAction::none;
    std::uint32_t total = 0;
    for (const auto& [kind, weight] : kWeights) {
        total += (kind == Kind::Expected && !awaited) ? 0 : weight;
    }
    std::uint32_t pick = Draw(total);
    Kind kind = Kind::Frames;
    for (const auto& [candidate, weight] : kWeights) {
        const std::uint32_t w = (candidate == Kind::Expected && !awaited) ? 0 : weight;
        if (pick < w) {
            kind = candidate;
            break;
        }
        pick -= w;
    }
    switch (kind) {
        case Kind::Button:
            if (auto tap = TapOnAButton()) {
                return *tap;
            }
            return "frames 1";
        case Kind::Expected:
            return "do-expected";
        case Kind::Swipe:
            return std::string("swipe ") + kDirections[Draw(std::size(kDirections))];
        case Kind::Circle:
            return Draw(2) == 0 ? "circle" : "circle ccw";
        case Kind::Tap:
            return "tap";
        case Kind::Hold:
            return "hold " + Number(0.1, 1.5, 0.1);
        case Kind::Shake:
            return "shake";
        case Kind::Tilt:
            return "tilt " + Number(-1.0, 1.0, 0.05);
        case Kind::Back:
            return "back";
        case Kind::Pause:
            return "pause";
        case Kind::Focus:
            focused_ = !focused_;
            return focused_ ? "focus gained" : "focus lost";
        case Kind::Restart:
            focused_ = true;
            return "restart";
        case Kind::Wait:
            return "wait " + Number(0.1, 3.0, 0.1);
        case Kind::Frames:
            return "frames " + std::to_string(1 + Draw(20));
    }
    return "frames 1";
}

std::string Monkey::WhilePaused() {
    switch (Draw(10)) {
        case 0:
            return "tilt " + Number(-1.0, 1.0, 0.05);
        case 1:
            focused_ = !focused_;
            return focused_ ? "focus gained" : "focus lost";
        case 2:
            return "wait " + Number(0.1, 3.0, 0.1);
        case 3:
            focused_ = true;
            return "restart";
        default:
            return "resume";
    }
}

std::optional<std::string> Monkey::TapOnAButton() {
    std::vector<const engine::Button*> clickable;
    for (const engine::Button* button : SceneQuery::ActiveButtons(sim_.engine().scene())) {
        if (button->IsClickable()) {
            clickable.push_back(button);
        }
    }
    // One layout for them all: nothing moves between one button's aim and the next.
    const std::vector<std::optional<glm::vec2>> points = sim_.ReachableAt(clickable);
    std::vector<std::pair<glm::vec2, std::string>> reachable;
    for (std::size_t i = 0; i < clickable.size(); ++i) {
        if (points[i]) {
            reachable.emplace_back(*points[i], clickable[i]->gameObject().name());
        }
    }
    if (reachable.empty()) {
        return std::nullopt;
    }
    const auto& [point, name] = reachable[Draw(static_cast<std::uint32_t>(reachable.size()))];
    // Whole pixels, so the line replays the very same touch; the name is a comment for the reader.
    return "tap-at " + std::to_string(std::lround(point.x)) + " " +
           std::to_string(std::lround(point.y)) + " # " + name;
}

std::string Monkey::ReplayScript(const std::string& reason) const {
    const SimOptions& options = sim_.options();
    std::ostringstream script;
    script << "# The monkey (seed " << seed_ << ") broke the game at its last line:\n";
    script << "#   " << Transcript::OneLine(reason) << '\n';
    script << "# Play it again from an empty data folder:\n";
    script << "#   hoofstride-sim --seed " << seed_ << " --screen " << options.screen.width << 'x'
           << options.screen.height << '@' << options.screen.dpi
           << (options.skipSplash ? " --skip-splash" : "") << " --data-dir EMPTY --script THIS\n";
    for (const std::string& line : played_) {
        script << line << '\n';
    }
    return script.str();
}

}  // namespace sim
