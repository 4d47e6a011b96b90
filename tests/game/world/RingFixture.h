#pragma once

#include <string_view>
#include <vector>

#include <gtest/gtest.h>
#include <glm/vec3.hpp>

#include "game/core/AllEnums.h"
#include "harness/GameHarness.h"

namespace engine {
class AnimationController;
class Animator;
class Transform;
}  // namespace engine

namespace Trickfield {

class GamePlayScreen;

// The real main scene seen as the world a player watches: the ring's two characters, their
// animators and joints, and the moves of a player who starts a practice or a performance, gives
// what is asked for and keeps the balance.
class RingFixture : public ::testing::Test {
protected:
    RingFixture();

    GameHarness game;

    GamePlayScreen& screen() { return *screen_; }
    engine::Animator& rider();
    engine::Animator& horse();
    engine::AnimationController& riderParameters();
    // A joint of the rider's or the horse's rig, by name.
    engine::Transform& RiderJoint(std::string_view name);
    engine::Transform& HorseJoint(std::string_view name);
    // Where a world point lies in the horse's own frame (x to his right, z ahead).
    glm::vec3 InHorseFrame(const glm::vec3& world);

    void Practice(TrickType type);
    void Perform(const std::vector<TrickType>& tricks);

    void BalancedFrame();
    void BalanceFor(double seconds);
    template <typename Predicate>
    bool BalanceUntil(Predicate condition, double seconds = 60.0);
    // Waits, balanced, for the gameplay to ask for something, then gives it.
    void GiveNext();
    double Now();

private:
    GamePlayScreen* screen_ = nullptr;
};

template <typename Predicate>
bool RingFixture::BalanceUntil(Predicate condition, double seconds) {
    const double end = Now() + seconds;
    while (!condition()) {
        if (Now() >= end) {
            return false;
        }
        BalancedFrame();
    }
    return true;
}

}  // namespace Trickfield
