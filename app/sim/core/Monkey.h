#pragma once

#include <cstdint>
#include <optional>
#include <ostream>
#include <random>
#include <string>
#include <vector>

namespace sim {

class ScriptRunner;
class Simulator;

// A player with no plan: event after event picked at random from what a player could do at that
// moment (tap any button a finger can reach, swipe in eight directions, circle, tap, hold, shake,
// tilt, back, pause and resume, lose and regain focus, close and reopen the game, wait), while
// every frame is checked against the invariants. Each event is a line of the simulator's script
// language, so a run that breaks something can be printed as a script that plays it again. The
// same seed makes the same run.
class Monkey {
public:
    Monkey(Simulator& simulator, ScriptRunner& runner, std::uint32_t seed);

    // Plays `events` events, stopping at the first broken invariant or refused line. 0 when all
    // held (with a summary on `log`); 1 with the reason on `log` and the replay script on `out`.
    int Run(std::uint64_t events, std::ostream& out, std::ostream& log);

    // The lines played so far, in order.
    const std::vector<std::string>& played() const { return played_; }
    // A script that plays the run so far from an empty data folder and fails where it did.
    std::string ReplayScript(const std::string& reason) const;

private:
    using Outcome = std::optional<std::string>;

    std::string NextEvent();
    std::string WhilePaused();
    std::optional<std::string> TapOnAButton();
    Outcome Play(const std::string& line);

    // A whole number in [0, below), from the monkey's own generator (not the game's).
    std::uint32_t Draw(std::uint32_t below);
    // A number in [low, high] in steps of `step`, written as the script takes it.
    std::string Number(double low, double high, double step);

    Simulator& sim_;
    ScriptRunner& runner_;
    std::uint32_t seed_;
    std::mt19937 random_;
    std::vector<std::string> played_;
    bool focused_ = true;
};

}  // namespace sim
