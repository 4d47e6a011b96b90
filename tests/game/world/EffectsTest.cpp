// The effects as drawn things, read from what the frame drew: particles, ribbons and the HUD's
// pictures.
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "RingFixture.h"
#include "engine/anim/AnimationController.h"
#include "engine/fx/TrailRenderer.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "game/gameplay/GamePlayScreen.h"
#include "game/input/SwipeController.h"
#include "game/world/FillSweep.h"

namespace Trickfield {
namespace {

// The helpers find drawn things by the name of their source object and see only the latest frame.
// After a change a test must therefore run a frame before it asks again.
class Effects : public RingFixture {
protected:
    std::size_t ParticlesOf(std::string_view source) {
        std::size_t count = 0;
        // Counts are summed over all batches whose source has the name, so an effect split into
        // several batches is counted whole. Batches without a source are skipped.
        for (const auto& batch : game.drawn().particles) {
            if (batch.source != nullptr && batch.source->name() == source) {
                count += batch.count;
            }
        }
        return count;
    }
    std::size_t TrailPointsOf(std::string_view source) {
        std::size_t count = 0;
        for (const auto& strip : game.drawn().trails) {
            if (strip.source != nullptr && strip.source->name() == source) {
                count += strip.count;
            }
        }
        return count;
    }
    // The centre of a picture as the last frame drew it, or nothing.
    std::optional<glm::vec2> DrawnAt(std::string_view source) {
        // The first match wins. An empty result means that the picture was not drawn, which a
        // position of (0, 0) could not tell apart.
        for (const auto& element : game.drawn().ui) {
            if (element.source != nullptr && element.source->name() == source) {
                return (element.rect.min + element.rect.max) * 0.5f;
            }
        }
        return std::nullopt;
    }
};

TEST_F(Effects, TheGaitsLayTheirTracksAndDustInTheSand) {
    Practice(TrickType::Ombry_No_Hand);
    GiveNext();
    BalanceFor(6.0);
    EXPECT_GT(ParticlesOf("trotTrail"), 3u);
    EXPECT_GT(TrailPointsOf("trotTrail"), 3u);
    EXPECT_EQ(ParticlesOf("runTrail"), 0u);
    // The gait is switched directly, without a trick asking for it, so only the move type can
    // account for the new trail.
    screen().ChangeHorseMoveType(HorseMoveType::Run);
    BalanceFor(3.0);
    EXPECT_GT(ParticlesOf("runTrail"), 10u);
    EXPECT_GT(TrailPointsOf("runTrail"), 3u);
    // Trails that stop fade out, and are gone a while later.
    screen().ChangeHorseMoveType(HorseMoveType::Trot);
    BalanceFor(3.0);
    EXPECT_EQ(ParticlesOf("runTrail"), 0u);
    EXPECT_EQ(TrailPointsOf("runTrail"), 0u);
}

TEST_F(Effects, AFallBurstsWhereSheComesOff) {
    Practice(TrickType::Stand_Up);
    GiveNext();
    GiveNext();
    ASSERT_TRUE(BalanceUntil([&] { return screen().isBalancingMode(); }, 5.0));
    // A second of steady riding first shows that no burst is drawn before the fall, so the
    // particles counted later belong to it.
    BalanceFor(1.0);
    EXPECT_EQ(ParticlesOf("ombryfall"), 0u);
    game.Tilt(0.3f);
    ASSERT_TRUE(game.RunUntil([&] { return screen().isFailToPerform; }, 5.0));
    // The burst is read soon after the failure, because 1.5 seconds later none of its particles
    // may be left.
    game.Frames(2);
    EXPECT_GT(ParticlesOf("ombryfall"), 20u);
    game.Seconds(1.5);
    EXPECT_EQ(ParticlesOf("ombryfall"), 0u);
}

TEST_F(Effects, TheSwipeTrailFollowsTheFingerWhileAGestureIsAwaited) {
    Practice(TrickType::Ombry_No_Hand);
    ASSERT_NE(SwipeController::expectedInput, InputAction::none);
    std::vector<glm::vec2> path;
    // Nine points from y = 600 to 696, 12 apart, make one straight stroke. The ribbon needs
    // several positions to have any length.
    for (int i = 0; i <= 8; ++i) {
        path.push_back({540.0f, 600.0f + 12.0f * static_cast<float>(i)});
    }
    game.gestures().Drag(path, false);  // the finger is still down
    EXPECT_GT(TrailPointsOf("swipeParticleEffect"), 2u);
    EXPECT_GT(ParticlesOf("swipeParticleEffect"), 0u);
}

TEST_F(Effects, AScreenChangeSparklesOverTheScreenAndThenGetsOutOfTheWay) {
    ASSERT_TRUE(game.Click("SkipButton"));  // a first start opens the tutorial over the menu
    // The tutorial has to be closed and its own transition finished, or the view would already be
    // enabled before the click that is tested.
    game.Frames(60);
    const auto& view = *game.FindAny("screenTransitionView")->GetComponent<engine::Camera>();
    EXPECT_FALSE(view.enabled());
    ASSERT_TRUE(game.Click("PracticeBtn"));
    game.Frames(2);
    EXPECT_TRUE(view.enabled());
    EXPECT_GT(ParticlesOf("screenTranstion"), 30u);
    // A view that cleared its target would wipe out the screen drawn before it.
    EXPECT_FALSE(game.drawn().views.back().clear) << "drawn over the screen, last";
    game.Seconds(1.5);
    EXPECT_FALSE(view.enabled());
}

TEST_F(Effects, TheBalanceNeedleTurnsAndWarmsWithTheLean) {
    Practice(TrickType::Stand_Up);
    GiveNext();
    GiveNext();
    ASSERT_TRUE(BalanceUntil([&] { return screen().isBalancingMode(); }, 5.0));
    BalanceFor(1.0);
    const auto levelTip = DrawnAt("meterNeedle5");
    ASSERT_TRUE(levelTip.has_value());
    // The colour is copied, not referenced, so it keeps the level value while the image is
    // recoloured below.
    const engine::Color level = game.FindAny("meterNeedle5")->GetComponent<engine::Image>()->color;
    game.Tilt(0.02f);
    ASSERT_TRUE(game.RunUntil([&] { return screen().zvalue < -30.0f; }, 5.0));
    // Levelling the device keeps the lean from being driven further while one more frame draws the
    // needle at its new angle.
    game.Tilt(0.0f);
    game.Frames(1);
    const auto leaningTip = DrawnAt("meterNeedle5");
    const engine::Color leaning =
        game.FindAny("meterNeedle5")->GetComponent<engine::Image>()->color;
    ASSERT_TRUE(leaningTip.has_value());
    EXPECT_GT(std::abs(leaningTip->x - levelTip->x), 80.0f) << "the needle leans over";
    EXPECT_GT(level.g, level.r) << "green at level";
    EXPECT_GT(leaning.r, leaning.g * 1.2f) << "red-amber near the fall";
}

TEST_F(Effects, TheInputTimeRingEmptiesOverTheInputTime) {
    Perform({TrickType::Ombry_No_Hand});
    GiveNext();  // start
    ASSERT_TRUE(BalanceUntil([&] { return game.IsActive("swipeIndicatorAnimator"); }, 10.0));
    // The reference stays on the live image, so each fillAmount() below reads the current state.
    const auto& ring = *game.FindAny("swipeIndicatorAnimator")->GetComponent<engine::Image>();
    EXPECT_GT(ring.fillAmount(), 0.95f);
    BalanceFor(3.0);
    // The tolerance of 0.04 is 0.24 s of the 6 s, which leaves room for the frames spent before
    // the timing began.
    EXPECT_NEAR(ring.fillAmount(), 0.5f, 0.04f) << "half of the 6 s gone, half of the ring";
    GiveNext();
    BalanceFor(0.2);
    EXPECT_FALSE(game.IsActive("swipeIndicatorAnimator"));
}

TEST_F(Effects, TheSwipeHintRunsTheWayToSwipe) {
    Practice(TrickType::Side_Hang_and_Wave);
    GiveNext();  // mount; the first step asks for a swipe to the left
    ASSERT_TRUE(
        BalanceUntil([&] { return SwipeController::expectedInput == InputAction::swipeLeft; }));
    game.Frames(1);
    // Follow one arrow over its first leg: it runs from right to left, level.
    std::vector<glm::vec2> seen;
    for (int i = 0; i < 30; ++i) {
        game.Frames(1);
        if (auto at = DrawnAt("set1Arrow0")) {  // the first arrow's shaft
            seen.push_back(*at);
        }
    }
    ASSERT_GT(seen.size(), 10u);
    glm::vec2 travel{0.0f};
    for (std::size_t i = 1; i < seen.size(); ++i) {
        const glm::vec2 step = seen[i] - seen[i - 1];
        // Without this filter the steps would add up to just the last position minus the first,
        // and a jump back would cancel the leg before it. Leaving the jumps out keeps the sum
        // pointing the way the arrow moves.
        if (glm::length(step) < 100.0f) {  // not the jump back to the start of a leg
            travel += step;
        }
    }
    EXPECT_LT(travel.x, -100.0f);
    // Level means that the vertical drift is under a fifth of the horizontal travel: for 150 to
    // the left, less than 30 up or down.
    EXPECT_LT(std::abs(travel.y), 0.2f * std::abs(travel.x));
}

}  // namespace
}  // namespace Trickfield
