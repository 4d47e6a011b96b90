/*
 * Checks the concrete tweens by calling Sample or Begin directly and reading what lands on the
 * object, so no frames have to run. Sample takes a factor and a finished flag, and the tween turns
 * the eased factor into a position, scale, rotation, alpha or colour. Where Begin gets no start
 * value, it takes the object's present one, and with a zero duration it applies the end at once.
 * The expected numbers are plain linear interpolation unless a test sets a curve or the tween adds
 * a term of its own.
 */
#include <cmath>

#include <gtest/gtest.h>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "EngineFixture.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "game/ui/tween/TweenAlpha.h"
#include "game/ui/tween/TweenColor.h"
#include "game/ui/tween/TweenHop.h"
#include "game/ui/tween/TweenPosition.h"
#include "game/ui/tween/TweenPositionAdvanced.h"
#include "game/ui/tween/TweenRotation.h"
#include "game/ui/tween/TweenScale.h"

namespace {

using namespace Trickfield;

using DerivedTweensTest = EngineFixture;

// Compares each component separately, so a failure shows which axis is off. The tolerance absorbs
// float rounding in the interpolation and transform maths.
void ExpectVec(const glm::vec3& actual, const glm::vec3& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

TEST_F(DerivedTweensTest, HopAddsAnArcScaledByTheHeightAboveTheTarget) {
    auto& object = scene().CreateObject("arrow");
    object.transform().localPosition = {0.0f, 2.0f, 0.0f};
    auto& hop = object.AddComponent<TweenHop>();
    hop.SetEnabled(false);
    hop.from = {0.0f, 2.0f, 0.0f};
    hop.to = {4.0f, 0.0f, 0.0f};

    // Straight interpolation gives (2, 1, 0). The hop adds atan(pi / 2), about 1.0039, times the
    // height 1.44, so y ends near 2.4456.
    hop.Sample(0.5f, false);
    // Height from the position before the step: (2 - 0) x 0.72.
    const float arc = std::atan(0.5f * 3.1415927f);
    ExpectVec(object.transform().localPosition, {2.0f, 1.0f + arc * 1.44f, 0.0f});
    // HopHeight reads the position as it is now. After the step it gives 2.4456 x 0.72, about
    // 1.761, and no longer the 1.44 that the step used.
    EXPECT_NEAR(hop.HopHeight(), (1.0f + arc * 1.44f) * 0.72f, 1e-4f);
}

TEST_F(DerivedTweensTest, HopBeginWithoutDurationLandsAtOnce) {
    auto& object = scene().CreateObject("hopper");
    object.transform().localPosition = {1.0f, 0.0f, 0.0f};
    auto* hop = TweenHop::Begin(object, 0.0f, {3.0f, 0.0f, 0.0f});
    ASSERT_NE(hop, nullptr);
    // The start is taken before the landing: it keeps x = 1 although the object already stands at
    // 3.
    ExpectVec(hop->from, {1.0f, 0.0f, 0.0f});
    // At the end the height term is (0 - 0) x curvature: it lands on the target.
    ExpectVec(object.transform().localPosition, {3.0f, 0.0f, 0.0f});
    EXPECT_FALSE(hop->enabled());
}

TEST_F(DerivedTweensTest, AdvancedPositionFollowsAMovingTarget) {
    auto& start = scene().CreateObject("pos1");
    auto& target = scene().CreateObject("pos2");
    auto& bar = scene().CreateObject("notificationBar");
    target.transform().SetPosition({10.0f, 0.0f, 0.0f});
    auto* tween = TweenPositionAdvanced::Begin(bar, 1.0f, &start.transform(), &target.transform());
    ASSERT_NE(tween, nullptr);

    // The start object was never moved, so the path runs from the origin to x = 10 and its middle
    // is 5.
    tween->Sample(0.5f, false);
    ExpectVec(bar.transform().position(), {5.0f, 0.0f, 0.0f});
    target.transform().SetPosition({20.0f, 0.0f, 0.0f});  // the end is read anew each step
    tween->Sample(0.5f, false);
    ExpectVec(bar.transform().position(), {10.0f, 0.0f, 0.0f});

    // This moves the bar to the start. SetEndToCurrentValue below works the other way round: the
    // bar stays and the end moves to it.
    tween->SetCurrentValueToStart();
    ExpectVec(bar.transform().position(), {0.0f, 0.0f, 0.0f});
    bar.transform().SetPosition({3.0f, 3.0f, 0.0f});
    tween->SetEndToCurrentValue();  // moves the end transform, not a fixed point
    ExpectVec(target.transform().position(), {3.0f, 3.0f, 0.0f});
}

TEST_F(DerivedTweensTest, AdvancedPositionUsesFixedPointsAndSnapshotsItsOwnTransform) {
    auto& bar = scene().CreateObject("bar");
    bar.transform().SetPosition({1.0f, 1.0f, 1.0f});
    auto* tween = TweenPositionAdvanced::Begin(bar, 1.0f, {0.0f, 0.0f, 0.0f}, {2.0f, 0.0f, 0.0f});
    // Both flags are set after Begin and before the first sample, so the two points are taken as
    // they stand. The bar's own (1, 1, 1) plays no part: a quarter of the way from 0 to 2 is 0.5.
    tween->absoluteFrom = true;
    tween->absoluteTo = true;
    tween->Sample(0.25f, false);
    ExpectVec(bar.transform().position(), {0.5f, 0.0f, 0.0f});

    // An end that is the tween's own transform is frozen where it stood, so it never chases itself.
    auto& self = scene().CreateObject("self");
    self.transform().SetPosition({4.0f, 0.0f, 0.0f});
    auto* own = TweenPositionAdvanced::Begin(self, 1.0f, &self.transform(), &bar.transform());
    // The bar was left at x = 0.5 above, so halfway from the frozen 4 is (4 + 0.5) / 2 = 2.25.
    // With a start read live, a second sample at the same factor would move the object again.
    own->Sample(0.5f, false);
    ExpectVec(own->From(), {4.0f, 0.0f, 0.0f});
    ExpectVec(self.transform().position(), {2.25f, 0.0f, 0.0f});
}

TEST_F(DerivedTweensTest, AdvancedPositionWithAMissingEndLogsInsteadOfCrashing) {
    auto& bar = scene().CreateObject("bar");
    auto& tween = bar.AddComponent<TweenPositionAdvanced>();
    tween.toPosition = {2.0f, 0.0f, 0.0f};
    // No end transform is set, so the tween uses toPosition and still reaches it at factor 1. The
    // second call is there to show that the log line is not repeated.
    tween.Sample(1.0f, false);
    tween.Sample(1.0f, false);
    ExpectVec(bar.transform().position(), {2.0f, 0.0f, 0.0f});
    ASSERT_EQ(logLines_.size(), 1u);  // reported once, not every frame
    EXPECT_NE(logLines_.front().find("bar"), std::string::npos);
}

TEST_F(DerivedTweensTest, PositionAndScaleInterpolateWithoutClamping) {
    auto& parent = scene().CreateObject("parent");
    // Moved off the origin so that local and world results differ. Local x = 1 is world x = 11
    // under this parent, and the worldSpace sample has to put the child at local x = -9 to reach
    // world x = 1.
    parent.transform().localPosition = {10.0f, 0.0f, 0.0f};
    auto& object = scene().CreateObject("child", &parent.transform());
    auto& position = object.AddComponent<TweenPosition>();
    position.from = {0.0f, 0.0f, 0.0f};
    position.to = {2.0f, 0.0f, 0.0f};
    position.Sample(0.5f, false);
    ExpectVec(object.transform().localPosition, {1.0f, 0.0f, 0.0f});
    position.worldSpace = true;
    position.Sample(0.5f, false);
    ExpectVec(object.transform().position(), {1.0f, 0.0f, 0.0f});

    auto& scale = object.AddComponent<TweenScale>();
    // The start is full size by default. The curve ends at 1.5, so the last sample gives 1 + 1.5 x
    // (2 - 1) = 2.5.
    ExpectVec(scale.from, glm::vec3(1.0f));
    scale.to = glm::vec3(2.0f);
    // A curve that overshoots carries the scale past its end.
    scale.animationCurve =
        engine::AnimationCurve({{0.0f, 0.0f, 1.5f, 1.5f}, {1.0f, 1.5f, 1.5f, 1.5f}});
    scale.Sample(1.0f, true);
    ExpectVec(object.transform().localScale, glm::vec3(2.5f));
}

TEST_F(DerivedTweensTest, RotationInterpolatesAnglesOrTakesTheShortArc) {
    auto& object = scene().CreateObject("wheel");
    auto& rotation = object.AddComponent<TweenRotation>();
    rotation.from = {0.0f, 0.0f, 0.0f};
    rotation.to = {0.0f, 0.0f, 270.0f};

    rotation.Sample(0.5f, false);  // angle by angle: 135 degrees, the long way
    EXPECT_NEAR(object.transform().localEulerAngles().z, 135.0f, 1e-3f);

    rotation.quaternionLerp = true;  // shortest arc: 270 is -90, half of it -45
    rotation.Sample(0.5f, false);
    // The -45 degrees read back as 315 here, which is why the expected angle is positive.
    EXPECT_NEAR(object.transform().localEulerAngles().z, 315.0f, 1e-3f);
}

TEST_F(DerivedTweensTest, AlphaFadesTheLabelBeforeTheImage) {
    auto& object = scene().CreateUIObject("trickNameText");
    auto& image = object.AddComponent<engine::Image>();
    auto& label = object.AddComponent<engine::TextLabel>();
    auto* fade = TweenAlpha::Begin(object, 1.0f, 0.0f);
    ASSERT_NE(fade, nullptr);
    // Begin was given just the end alpha; the start comes from the object, which is opaque before
    // the fade.
    EXPECT_FLOAT_EQ(fade->from, 1.0f);
    // With both components present the label alone fades, to 1 - 0.25 = 0.75, and the image keeps
    // its alpha.
    fade->Sample(0.25f, false);
    EXPECT_FLOAT_EQ(label.color.a, 0.75f);
    EXPECT_FLOAT_EQ(image.color.a, 1.0f);
    fade->Sample(2.0f, false);  // clamped
    EXPECT_FLOAT_EQ(label.color.a, 0.0f);

    // Without a label the image takes the fade. The zero duration applies the end inside Begin, so
    // no Sample call is needed.
    auto& picture = scene().CreateUIObject("picture").AddComponent<engine::Image>();
    TweenAlpha::Begin(picture.gameObject(), 0.0f, 0.5f);
    EXPECT_FLOAT_EQ(picture.color.a, 0.5f);
}

TEST_F(DerivedTweensTest, ColorTintsTheImageOrElseTheFirstImageAmongTheChildren) {
    auto& tab = scene().CreateUIObject("tab");
    auto& child = scene().CreateUIObject("icon", &tab.transform());
    child.SetActive(false);  // hidden children count
    auto& icon = child.AddComponent<engine::Image>();
    // The tab has no image of its own, so the tint has to go to the child.
    auto& tint = tab.AddComponent<TweenColor>();
    tint.from = engine::Color::Black();
    tint.to = {1.0f, 0.5f, 0.0f, 0.0f};
    tint.Sample(0.5f, false);
    // Halfway from opaque black: alpha goes from 1 to 0 and so gives 0.5. These values are exact
    // in binary, which allows a plain equality check.
    EXPECT_EQ(icon.color, (engine::Color{0.5f, 0.25f, 0.0f, 0.5f}));
    // Reads from the same child image that Sample wrote to, so both directions agree on the
    // target.
    tint.SetStartToCurrentValue();
    EXPECT_EQ(tint.from, icon.color);
}

}  // namespace
