/*
 * Checks the transform hierarchy, rectangle offsets and the engine clock with numbers that can be
 * worked out by hand. Objects are made in the fixture's scene and their transforms are changed
 * directly, so the geometric results are read without stepping a frame. The clock tests do step
 * the engine and compare scaled and unscaled time, including with frame times and scales that are
 * not finite.
 */
#include <limits>

#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>

#include "EngineFixture.h"
#include "engine/runtime/Engine.h"
#include "engine/time/Time.h"

namespace {

// Absolute tolerance for each component, wide enough for the rounding that float sines and cosines
// bring in.
constexpr float kEps = 1e-4f;

// True only if x, y and z are each within kEps; a NaN component makes it false.
bool Near(const glm::vec3& a, const glm::vec3& b) {
    return glm::all(glm::epsilonEqual(a, b, kEps));
}

class TransformTest : public EngineFixture {};

TEST_F(TransformTest, ReparentingKeepsTheWorldPositionOrTheLocalOne) {
    auto& parent = scene().CreateObject("parent");
    parent.transform().localPosition = {10, 0, 0};
    parent.transform().SetLocalEulerAngles({0, 90, 0});
    auto& child = scene().CreateObject("child");
    child.transform().localPosition = {0, 0, 5};

    child.transform().SetParent(&parent.transform(), true);
    // With true as second argument the child stays where it was in the world, although its new
    // parent is moved and turned.
    EXPECT_TRUE(Near(child.transform().position(), {0, 0, 5}));

    auto& other = scene().CreateObject("other");
    other.transform().localPosition = {0, 0, 5};
    other.transform().SetParent(&parent.transform(), false);
    // (0,0,5) turned 90 degrees about y is (5,0,0), then moved by the parent.
    EXPECT_TRUE(Near(other.transform().position(), {15, 0, 0}));
}

TEST_F(TransformTest, RotateAroundMovesAlongTheCircleAndTurns) {
    auto& horse = scene().CreateObject("horse");
    horse.transform().localPosition = {5, 0, 0};
    horse.transform().RotateAround({0, 0, 0}, {0, 1, 0}, 90);
    // A quarter turn about y takes +x to -z, so (5,0,0) lands on (0,0,-5). The object turns as
    // well: its forward goes from +z to +x.
    EXPECT_TRUE(Near(horse.transform().position(), {0, 0, -5}));
    EXPECT_TRUE(Near(horse.transform().forward(), {1, 0, 0}));
    for (int i = 0; i < 3; ++i) {
        horse.transform().RotateAround({0, 0, 0}, {0, 1, 0}, 90);
    }
    // Three more quarter turns complete 360 degrees, which also shows that rounding does not build
    // up beyond kEps.
    EXPECT_TRUE(Near(horse.transform().position(), {5, 0, 0}));
}

TEST_F(TransformTest, EulerAnglesRoundTrip) {
    for (const glm::vec3 angles : {glm::vec3(0, 0, 0), glm::vec3(30, 45, 60), glm::vec3(0, 270, 0),
                                   glm::vec3(350, 10, 180)}) {
        const glm::vec3 back = engine::EulerFromQuaternion(engine::QuaternionFromEuler(angles));
        const glm::quat a = engine::QuaternionFromEuler(angles);
        const glm::quat b = engine::QuaternionFromEuler(back);
        // Different angle triples can describe one rotation, so the quaternions are compared
        // instead of the angles. The absolute value is needed because q and -q are the same
        // rotation.
        EXPECT_NEAR(std::abs(glm::dot(a, b)), 1.0f, 1e-5f) << angles.x << "," << angles.y;
    }
}

TEST_F(TransformTest, FindWalksNamedPathsAndSiblingOrderCanChange) {
    auto& root = scene().CreateObject("root");
    auto& a = scene().CreateObject("a", &root.transform());
    auto& b = scene().CreateObject("b", &a.transform());
    auto& c = scene().CreateObject("c", &root.transform());
    EXPECT_EQ(root.transform().Find("a/b"), &b.transform());
    EXPECT_EQ(root.transform().Find("a/x"), nullptr);
    EXPECT_EQ(root.FindDescendant("b"), &b);
    EXPECT_EQ(b.Path(), "root/a/b");
    c.transform().SetAsFirstSibling();
    EXPECT_EQ(root.transform().GetChild(0), &c.transform());
    // Moving c to the front pushes a from index 0 to 1.
    EXPECT_EQ(a.transform().GetSiblingIndex(), 1u);
}

TEST_F(TransformTest, RectOffsetsMoveOneCornerOnly) {
    auto& panel = scene().CreateUIObject("panel");
    auto* rect = panel.rectTransform();
    ASSERT_NE(rect, nullptr);
    rect->sizeDelta = {100, 50};
    rect->SetOffsetMin({-60, -25});
    EXPECT_EQ(rect->offsetMin(), glm::vec2(-60, -25));
    // A 100 by 50 rectangle reaches 50 and 25 either side of its centre. Moving the minimum corner
    // to -60 must leave the maximum at (50, 25).
    EXPECT_EQ(rect->offsetMax(), glm::vec2(50, 25));
    rect->SetOffsetMax({70, 40});
    EXPECT_EQ(rect->offsetMin(), glm::vec2(-60, -25));
    EXPECT_EQ(rect->offsetMax(), glm::vec2(70, 40));
}

TEST_F(TransformTest, TimeScaleAndFrameCap) {
    services().time().SetTimeScale(0.02);
    Frames(50);
    // Fifty frames of 1/60 s at scale 0.02 add up to 1/60 s of scaled time, while unscaled time
    // runs the full 50/60 s.
    EXPECT_NEAR(services().time().time(), 50 * 0.02 / 60.0, 1e-9);
    EXPECT_NEAR(services().time().unscaledTime(), 50 / 60.0, 1e-9);
    services().time().SetTimeScale(1.0);
    engine_->Step(5.0);  // a stalled frame
    EXPECT_DOUBLE_EQ(services().time().unscaledDeltaTime(), engine::Time::kMaxFrameTime);
}

// A broken frame time or scale from a driver must not poison the clock: once time is NaN no wait
// ever ends again.
TEST_F(TransformTest, NonFiniteFrameTimeOrScaleLeavesTimeUsable) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    engine_->Step(nan);
    EXPECT_EQ(services().time().unscaledDeltaTime(), 0.0);
    services().time().SetTimeScale(nan);
    EXPECT_EQ(services().time().timeScale(), 0.0);
    services().time().SetTimeScale(1.0);
    engine_->Step(std::numeric_limits<double>::infinity());
    EXPECT_DOUBLE_EQ(services().time().unscaledDeltaTime(), engine::Time::kMaxFrameTime);
    Frames(1);
    // The NaN step added nothing, the infinite one added kMaxFrameTime at scale 1, and the last
    // frame added 1/60 s.
    EXPECT_NEAR(services().time().time(), engine::Time::kMaxFrameTime + 1.0 / 60.0, 1e-9);
}

}  // namespace
