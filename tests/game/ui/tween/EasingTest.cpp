/*
 * Checks the easing maths and the animation curve as plain calculations, with no scene and no
 * frames. A table feeds single factors to UITweener::Ease, a loop checks that the methods meet 0
 * and 1 at their ends, and Bounce is compared band by band. The curve tests cover the two-key
 * default, the Hermite segments between keys and the values held outside them.
 */
#include <tuple>

#include <gtest/gtest.h>

#include "engine/anim/AnimationCurve.h"
#include "game/ui/tween/UITweener.h"

namespace {

using Trickfield::UITweener;
using Method = UITweener::Method;

// The steeper flag sharpens the sine easings: ease-in is squared, so 0.292893 becomes 0.085786,
// and ease-out is the mirror of that, 1 - 0.085786. Linear gives the same result either way.
struct EaseCase {
    Method method;
    bool steeper;
    float factor;
    float expected;
};

// Expected values worked out by hand from the easing formulas.
class EaseTable : public ::testing::TestWithParam<EaseCase> {};

TEST_P(EaseTable, MapsTheFactor) {
    const EaseCase c = GetParam();
    EXPECT_NEAR(UITweener::Ease(c.method, c.steeper, c.factor), c.expected, 1e-4f)
        << "method " << static_cast<int>(c.method) << " steeper " << c.steeper << " at "
        << c.factor;
}

// Two rows worked through: EaseInOut at 0.25 is 0.25 - sin(pi / 2) / (2 pi) = 0.090845, and the
// steeper form is half the square of twice that, 0.18169 x 0.18169 / 2 = 0.016506. BounceOut is
// BounceIn turned round: at 0.8 it gives 1 - BounceIn(0.2) = 0.69726.
INSTANTIATE_TEST_SUITE_P(
    Tween, EaseTable,
    ::testing::Values(EaseCase{Method::Linear, false, 0.3f, 0.3f},
                      EaseCase{Method::Linear, true, 0.3f, 0.3f},
                      EaseCase{Method::Linear, false, 1.5f, 1.0f},    // clamped
                      EaseCase{Method::EaseOut, false, -0.2f, 0.0f},  // clamped
                      EaseCase{Method::EaseIn, false, 0.5f, 0.292893f},
                      EaseCase{Method::EaseIn, true, 0.5f, 0.085786f},
                      EaseCase{Method::EaseOut, false, 0.5f, 0.707107f},
                      EaseCase{Method::EaseOut, true, 0.5f, 0.914214f},
                      EaseCase{Method::EaseInOut, false, 0.25f, 0.090845f},
                      EaseCase{Method::EaseInOut, true, 0.25f, 0.016506f},
                      EaseCase{Method::EaseInOut, false, 0.5f, 0.5f},
                      EaseCase{Method::EaseInOut, true, 0.5f, 0.5f},
                      EaseCase{Method::EaseInOut, true, 0.75f, 0.983494f},
                      EaseCase{Method::BounceIn, false, 0.2f, 0.30274f},  // 7.5685 band
                      EaseCase{Method::BounceIn, true, 0.5f, 0.765625f},
                      EaseCase{Method::BounceIn, false, 0.8f, 0.94f},
                      EaseCase{Method::BounceIn, false, 0.95f, 0.984531f},
                      EaseCase{Method::BounceOut, false, 0.2f, 0.06f},
                      EaseCase{Method::BounceOut, false, 0.8f, 0.69726f}));

TEST(Easing, EveryMethodStartsAtZeroAndEndsAtOne) {
    // Methods are visited by number, so one added with a value above 5 is tested here once this
    // bound is raised.
    for (int m = 0; m <= 5; ++m) {
        for (bool steeper : {false, true}) {
            const auto method = static_cast<Method>(m);
            EXPECT_NEAR(UITweener::Ease(method, steeper, 0.0f), 0.0f, 1e-5f) << m << steeper;
            EXPECT_NEAR(UITweener::Ease(method, steeper, 1.0f), 1.0f, 1e-5f) << m << steeper;
        }
    }
    EXPECT_FLOAT_EQ(UITweener::Bounce(0.0f), 0.0f);
    EXPECT_NEAR(UITweener::Bounce(1.0f), 1.0f, 1e-5f);
}

// The first band ends near 0.3636. At 0.36 the two constants give results about 0.0008 apart, so
// the tolerance of 1e-6 tells them apart.
TEST(Easing, BounceBandsUseTheirOwnConstants) {
    // Just below each band edge the first band's 7.5685 shows; the others use 7.5625.
    EXPECT_NEAR(UITweener::Bounce(0.36f), 7.5685f * 0.36f * 0.36f, 1e-6f);
    EXPECT_NEAR(UITweener::Bounce(0.7f), 7.5625f * (0.7f - 0.545454f) * (0.7f - 0.545454f) + 0.75f,
                1e-6f);
    EXPECT_NEAR(UITweener::Bounce(0.9f),
                7.5625f * (0.9f - 0.818181f) * (0.9f - 0.818181f) + 0.9375f, 1e-6f);
}

TEST(AnimationCurve, DefaultTwoKeyCurveIsTheIdentity) {
    const auto curve = engine::AnimationCurve::Identity();
    ASSERT_EQ(curve.length(), 2u);
    for (float t : {0.0f, 0.1f, 0.25f, 0.5f, 0.77f, 1.0f}) {
        EXPECT_NEAR(curve.Evaluate(t), t, 1e-6f);
    }
}

TEST(AnimationCurve, FollowsHermiteSegmentsAndHoldsItsEnds) {
    // Flat tangents give the smoothstep shape 3s^2 - 2s^3 between the keys.
    engine::AnimationCurve curve({{2.0f, 10.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f, 0.0f}});
    EXPECT_FLOAT_EQ(curve.keys().front().time, 0.0f);  // sorted
    // The segment is two long, so time 0.5 is s = 0.25: 10 x (0.1875 - 0.03125) = 1.5625.
    EXPECT_NEAR(curve.Evaluate(0.5f), 10.0f * (3 * 0.0625f - 2 * 0.015625f), 1e-5f);
    EXPECT_NEAR(curve.Evaluate(1.0f), 5.0f, 1e-5f);
    EXPECT_FLOAT_EQ(curve.Evaluate(-1.0f), 0.0f);
    EXPECT_FLOAT_EQ(curve.Evaluate(9.0f), 10.0f);

    // A third key: the value passes through it, and the tangent there shapes both sides.
    curve.AddKey({1.0f, 8.0f, 4.0f, 4.0f});
    EXPECT_FLOAT_EQ(curve.Evaluate(1.0f), 8.0f);
    // The second derivative is -32 just before the key and -4 just after, which shifts the
    // measured slope by 28 x h / 4 = 0.007. A step twice as large would leave the 0.01 tolerance,
    // while a far smaller one would drown in float rounding.
    const float h = 1e-3f;
    EXPECT_NEAR((curve.Evaluate(1.0f + h) - curve.Evaluate(1.0f - h)) / (2 * h), 4.0f, 1e-2f);

    // A curve without keys gives 0 instead of failing.
    EXPECT_FLOAT_EQ(engine::AnimationCurve().Evaluate(0.5f), 0.0f);
}

}  // namespace
