#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "game/core/AllEnums.h"
#include "harness/GameHarness.h"

namespace engine {
class AnimationController;
}  // namespace engine

namespace Trickfield {

class GamePlayScreen;
class Trick;

// The real main scene with the gameplay screen in it, and the moves a player makes on the ring:
// starting a practice or a performance the way the screens do, giving the awaited gesture, and
// holding the balance meter near the centre while time passes.
class GameplayWorld : public ::testing::Test {
protected:
    GameplayWorld();

    GameHarness game;

    GamePlayScreen& screen() { return *screen_; }
    Trick& trick(TrickType type);
    engine::AnimationController& rider();
    engine::AnimationController& horse();

    void Practice(TrickType type);
    void Perform(const std::vector<TrickType>& tricks,
                 GameState state = GameState::PerformingTrick);

    // Steps one frame, tilting the device so the lean moves back toward 0.
    void BalancedFrame();
    // Balanced frames until the condition holds; false after `seconds` of real time.
    template <typename Predicate>
    bool BalanceUntil(Predicate condition, double seconds = 60.0);
    void BalanceFor(double seconds);
    bool ExpectsInput() const;
    void GiveExpected() { game.DoExpected(); }
    // Waits (balanced) for the gameplay to ask for `action`, then gives it.
    void Give(InputAction action);
    // Gives every input the run asks for, balanced, until the run has ended in the screen state
    // given by the condition.
    template <typename Predicate>
    bool PlayUntil(Predicate condition, double seconds = 120.0);

    // Clip names of the sounds played from index `first` on.
    std::vector<std::string> SoundsSince(std::size_t first) { return game.SoundsSince(first); }
    std::size_t SoundCount() { return game.Sounds().size(); }
    static int Count(const std::vector<std::string>& clips, std::string_view clip);

    double Now() { return game.services().time().unscaledTime(); }

private:
    GamePlayScreen* screen_ = nullptr;
};

template <typename Predicate>
bool GameplayWorld::BalanceUntil(Predicate condition, double seconds) {
    const double end = Now() + seconds;
    while (!condition()) {
        if (Now() >= end) {
            return false;
        }
        BalancedFrame();
    }
    return true;
}

template <typename Predicate>
bool GameplayWorld::PlayUntil(Predicate condition, double seconds) {
    const double end = Now() + seconds;
    while (!condition()) {
        if (Now() >= end) {
            return false;
        }
        if (ExpectsInput()) {
            GiveExpected();
        } else {
            BalancedFrame();
        }
    }
    return true;
}

}  // namespace Trickfield
