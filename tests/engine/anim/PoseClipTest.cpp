/*
 * Tests how a clip turns keys into poses and how two poses are mixed. Swing builds a one-joint
 * clip from pairs of time and angle, and AngleAt and OffsetAt sample it back in the same numbers,
 * so sampled values compare directly with keys. The last two tests build their clip and poses by
 * hand.
 */
#include <vector>

#include <gtest/gtest.h>
#include <glm/gtc/quaternion.hpp>

#include "engine/anim/JointPose.h"
#include "engine/anim/PoseClip.h"
#include "engine/scene/Transform.h"

namespace {

using engine::JointPose;
using engine::PoseClip;

// One joint, turning about x through the given angles at the given times.
PoseClip Swing(std::vector<std::pair<float, float>> keys, bool loop, float duration) {
    PoseClip clip("swing", 1);
    clip.loop = loop;
    clip.duration = duration;
    for (auto [time, angle] : keys) {
        const glm::vec3 turn{angle, 0.0f, 0.0f};
        // The offset carries the same number as the turn, divided by 100, and OffsetAt scales it
        // back: 40 degrees goes with 0.4 and reads as 40.
        const glm::vec3 offset{0.0f, angle / 100.0f, 0.0f};
        clip.AddKey(time, {&turn, 1}, {&offset, 1});
    }
    return clip;
}

float AngleAt(const PoseClip& clip, float time) {
    std::vector<JointPose> pose(1);
    clip.Sample(time, pose);
    return glm::degrees(glm::pitch(pose[0].turn));
}

float OffsetAt(const PoseClip& clip, float time) {
    std::vector<JointPose> pose(1);
    clip.Sample(time, pose);
    return pose[0].offset.y * 100.0f;
}

TEST(PoseClipTest, PassesThroughItsKeys) {
    for (const auto curve : {PoseClip::Curve::Smooth, PoseClip::Curve::Linear}) {
        PoseClip clip =
            Swing({{0.0f, 0.0f}, {0.5f, 40.0f}, {1.2f, -20.0f}, {2.0f, 10.0f}}, false, 2.0f);
        clip.curve = curve;
        EXPECT_NEAR(AngleAt(clip, 0.0f), 0.0f, 1e-3f);
        EXPECT_NEAR(AngleAt(clip, 0.5f), 40.0f, 1e-3f);
        EXPECT_NEAR(AngleAt(clip, 1.2f), -20.0f, 1e-3f);
        EXPECT_NEAR(OffsetAt(clip, 1.2f), -20.0f, 1e-3f);
        // Between two keys the value lies between them, more or less.
        const float between = AngleAt(clip, 0.85f);
        // 0.85 is midway between the keys at 0.5 and 1.2, whose angles are 40 and -20. A smooth
        // curve may overshoot a key a little, so two degrees are allowed beyond each.
        EXPECT_LT(between, 42.0f);
        EXPECT_GT(between, -22.0f);
    }
}

TEST(PoseClipTest, OneShotHoldsItsEndsAndLoopComesBackRound) {
    const PoseClip once = Swing({{0.0f, 0.0f}, {1.0f, 60.0f}}, false, 1.0f);
    EXPECT_NEAR(AngleAt(once, -1.0f), 0.0f, 1e-3f);
    EXPECT_NEAR(AngleAt(once, 5.0f), 60.0f, 1e-3f);
    // The one-shot eases in and out: at a quarter it has gone less than a quarter of the way.
    EXPECT_LT(AngleAt(once, 0.25f), 15.0f);

    const PoseClip loop = Swing({{0.0f, 0.0f}, {0.5f, 30.0f}}, true, 1.0f);
    EXPECT_NEAR(AngleAt(loop, 0.5f), 30.0f, 1e-3f);
    EXPECT_NEAR(AngleAt(loop, 0.75f), 15.0f, 1e-3f);  // halfway back round to the first key
    EXPECT_NEAR(AngleAt(loop, 1.0f), 0.0f, 1e-3f);
    // Times wrap by the duration of 1 s, below zero too: 3.5 and -0.5 both land on 0.5, the key at
    // 30 degrees.
    EXPECT_NEAR(AngleAt(loop, 3.5f), 30.0f, 1e-3f);
    EXPECT_NEAR(AngleAt(loop, -0.5f), 30.0f, 1e-3f);
}

TEST(PoseClipTest, JointsNoKeyMovesStayAtRest) {
    PoseClip clip("two joints", 2);
    const glm::vec3 turns[] = {{10.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}};
    const glm::vec3 offsets[] = {{0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}};
    clip.AddKey(0.0f, turns, offsets);
    EXPECT_TRUE(clip.Moves(0));
    EXPECT_FALSE(clip.Moves(1));
    std::vector<JointPose> pose(2);
    // Filled with another value first, to show that Sample writes the rest pose for a joint that
    // no key moves instead of leaving what the caller had.
    pose[1].offset = {5.0f, 5.0f, 5.0f};
    clip.Sample(0.0f, pose);
    EXPECT_EQ(pose[1].offset, glm::vec3(0.0f));
    EXPECT_EQ(pose[1].turn, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
}

TEST(JointPoseTest, MixGoesTheShortWayRound) {
    JointPose a;
    a.turn = engine::QuaternionFromEuler({0.0f, 170.0f, 0.0f});
    JointPose b;
    b.turn = -engine::QuaternionFromEuler({0.0f, -170.0f, 0.0f});  // same turn, other sign
    b.offset = {2.0f, 0.0f, 0.0f};
    const JointPose half = engine::Mix(a, b, 0.5f);
    EXPECT_NEAR(half.offset.x, 1.0f, 1e-5f);
    // Halfway between 170 and -170 the short way is 180, not 0.
    const glm::vec3 forward = half.turn * glm::vec3(0.0f, 0.0f, 1.0f);
    // A turn of 180 about y takes +z to -z; the long way, through 0, would leave it at +1.
    EXPECT_NEAR(forward.z, -1.0f, 1e-3f);
}

}  // namespace
