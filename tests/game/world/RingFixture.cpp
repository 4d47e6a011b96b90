/*
 * Drives the main scene for tests through its gameplay screen, which the constructor looks up once
 * and the accessors and moves then build on. Practice and Perform start tricks and run one frame;
 * BalancedFrame is the single step from which the timed and conditional waits are made. Time
 * passes only through such frames, so a test must keep calling them for the game to move on.
 */
#include "RingFixture.h"

#include <algorithm>
#include <stdexcept>

#include "engine/anim/AnimationController.h"
#include "engine/anim/Animator.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/gameplay/GamePlayScreen.h"
#include "game/input/SwipeController.h"
#include "game/ui/panel/ScreenFactory.h"

namespace Trickfield {

namespace {
engine::Transform& Descendant(engine::Transform& root, std::string_view name) {
    engine::SceneObject* found = root.gameObject().FindDescendant(name);
    if (found == nullptr) {
        // A reference cannot stand for "not found", so a misspelt joint name throws with the name
        // in the message.
        throw std::logic_error("no joint named " + std::string(name));
    }
    return found->transform();
}
}  // namespace

RingFixture::RingFixture() {
    screen_ = game.scene().FindObjectOfType<GamePlayScreen>(true);
    if (screen_ == nullptr) {
        throw std::logic_error("the main scene has no gameplay screen");
    }
    game.Frames(2);
}

engine::Animator& RingFixture::rider() {
    return *screen().playerTransform->gameObject().GetComponent<engine::Animator>();
}

engine::Animator& RingFixture::horse() {
    return *screen().drovantransform->gameObject().GetComponent<engine::Animator>();
}

engine::AnimationController& RingFixture::riderParameters() {
    return *screen().playerAnimationController;
}

engine::Transform& RingFixture::RiderJoint(std::string_view name) {
    return Descendant(*screen().playerTransform, name);
}

engine::Transform& RingFixture::HorseJoint(std::string_view name) {
    return Descendant(*screen().drovantransform, name);
}

glm::vec3 RingFixture::InHorseFrame(const glm::vec3& world) {
    return screen().drovantransform->InverseTransformPoint(world);
}

void RingFixture::Practice(TrickType type) {
    ScreenFactory::Instance()->Activate<GamePlayScreen>()->PracticeTrick(type);
    game.Frames(1);
}

void RingFixture::Perform(const std::vector<TrickType>& tricks) {
    ScreenFactory::Instance()->Activate<GamePlayScreen>()->PerformTrick(tricks,
                                                                        GameState::PerformingTrick);
    game.Frames(1);
}

void RingFixture::BalancedFrame() {
    // Tilt follows zvalue in proportion, capped both ways: 3 gives 0.03, while 5 or more gives
    // 0.05.
    game.Tilt(std::clamp(screen().zvalue * 0.01f, -0.05f, 0.05f));
    game.Frames(1);
}

void RingFixture::BalanceFor(double seconds) {
    const double end = Now() + seconds;
    // Whole frames are run, so the wait may end slightly late.
    while (Now() < end) {
        BalancedFrame();
    }
}

void RingFixture::GiveNext() {
    // A fatal failure leaves only this function, not the calling test.
    ASSERT_TRUE(
        BalanceUntil([] { return SwipeController::expectedInput != InputAction::none; }, 60.0))
        << "the gameplay asked for nothing";
    game.Tilt(0.0f);
    game.DoExpected();
}

double RingFixture::Now() {
    return game.engine().time().unscaledTime();
}

}  // namespace Trickfield
