#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>

#include "EngineFixture.h"
#include "engine/anim/AnimationController.h"
#include "engine/fx/ParticleEffect.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/gameplay/RingCharacters.h"

namespace Trickfield {
namespace {

// The ring's scene references as the builder leaves them: set one by one after the characters
// were made, so the characters must read them where they live, not keep copies.
class RingCharactersTest : public EngineFixture {
protected:
    engine::Transform* rider = nullptr;
    engine::Transform* horse = nullptr;
    engine::Transform* saddle = nullptr;
    engine::Transform* groundSpot = nullptr;
    engine::AnimationController* riderAnimator = nullptr;
    engine::AnimationController* horseAnimator = nullptr;
    engine::ParticleEffect* trotTrail = nullptr;
    engine::ParticleEffect* runTrail = nullptr;
    RingCharacters characters{
        {rider, horse, saddle, groundSpot, riderAnimator, horseAnimator, trotTrail, runTrail}};

    void BuildRing() {
        horse = &scene().CreateObject("horse").transform();
        horse->localPosition = {4.0f, 0.0f, 0.0f};
        saddle = &scene().CreateObject("saddle").transform();
        saddle->SetParent(horse, false);
        saddle->localPosition = {0.0f, 1.5f, 0.0f};
        groundSpot = &scene().CreateObject("groundSpot").transform();
        groundSpot->localPosition = {2.0f, 0.0f, 1.0f};
        rider = &scene().CreateObject("rider").transform();
    }
};

TEST_F(RingCharactersTest, MissingReferencesArePassedOver) {
    characters.Show(false);
    characters.AttachRiderToHorse();
    characters.DetachRider();
    characters.SetRiderTrick(10);
    characters.SetRiderSitting(false);
    characters.FireRider("Stand_Up");
    characters.SetBoth("isFailed", true);
    characters.FireBoth("Appreciation");
    characters.StartTrotTrail();
    characters.StopTrails();
    EXPECT_EQ(characters.rider(), nullptr);
    EXPECT_EQ(characters.horse(), nullptr);
}

TEST_F(RingCharactersTest, SeesReferencesSetAfterItWasMade) {
    BuildRing();
    auto& animator = rider->gameObject().AddComponent<engine::AnimationController>();
    riderAnimator = &animator;
    EXPECT_EQ(characters.rider(), &animator);

    characters.Show(false);
    EXPECT_FALSE(rider->gameObject().activeSelf());
    EXPECT_FALSE(horse->gameObject().activeSelf());
    characters.Show(true);
    EXPECT_TRUE(rider->gameObject().activeSelf());
    EXPECT_TRUE(horse->gameObject().activeSelf());
}

// On the horse she rides with it; off it she stands on the ground spot, not where she was.
TEST_F(RingCharactersTest, TheRiderGetsOnAndOffTheHorse) {
    BuildRing();
    characters.AttachRiderToHorse();
    EXPECT_EQ(rider->parent(), saddle);
    horse->localPosition = {-4.0f, 0.0f, 3.0f};
    characters.DetachRider();
    EXPECT_EQ(rider->parent(), nullptr);
    EXPECT_TRUE(glm::all(glm::epsilonEqual(rider->position(), groundSpot->position(), 1e-4f)));

    // Without a ground spot she gets off where she is.
    characters.AttachRiderToHorse();
    const glm::vec3 onHorse = rider->position();
    groundSpot = nullptr;
    characters.DetachRider();
    EXPECT_EQ(rider->parent(), nullptr);
    EXPECT_TRUE(glm::all(glm::epsilonEqual(rider->position(), onHorse, 1e-4f)));
}

}  // namespace
}  // namespace Trickfield
