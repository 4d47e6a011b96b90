// The flaming hoop and the ring camera on the real main scene.
#include <algorithm>
#include <cmath>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "RingFixture.h"
#include "engine/anim/AnimationController.h"
#include "engine/anim/Animator.h"
#include "engine/fx/ParticleEffect.h"
#include "engine/input/Input.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/gameplay/GamePlayScreen.h"
#include "game/input/SwipeController.h"
#include "game/world/HoopOnTrack.h"

namespace Trickfield {
namespace {

class HoopAndCamera : public RingFixture {
protected:
    engine::Transform& Visual() { return HoopPart("hoopVisual"); }
    engine::Transform& HoopPart(const char* name) {
        engine::SceneObject* part =
            screen().flamingHoopTransform->gameObject().FindDescendant(name);
        if (part == nullptr) {
            throw std::logic_error(std::string("the hoop has no ") + name);
        }
        return part->transform();
    }
    bool InSlowMotion() { return game.services().time().timeScale() < 0.5; }

    // Practice the hoop up to its slow motion.
    void ToTheJumpWindow() {
        Practice(TrickType::Flaming_Hoop);
        GiveNext();  // start
        GiveNext();  // the step's swipe up: off at a gallop toward the hoop
        ASSERT_TRUE(BalanceUntil([&] { return InSlowMotion(); }, 10.0));
    }
};

TEST_F(HoopAndCamera, TheHorseLeapsThroughTheBurningHoop) {
    ToTheJumpWindow();
    // The hoop burns on the track ahead of him.
    const glm::vec3 ahead = InHorseFrame(Visual().position());
    EXPECT_GT(ahead.z, 2.5f);
    EXPECT_NEAR(glm::length(glm::vec2(Visual().position().x, Visual().position().z)), 6.0f, 1e-3f);
    game.Frames(2);
    EXPECT_FALSE(game.drawn().particles.empty());
    bool fireDrawn = false;
    for (const auto& batch : game.drawn().particles) {
        fireDrawn = fireDrawn || (batch.source != nullptr && batch.source->name() == "hoopFire" &&
                                  batch.count > 20);
    }
    EXPECT_TRUE(fireDrawn);
    GiveNext();  // the swipe up that makes him jump
    ASSERT_TRUE(BalanceUntil([&] { return horse().currentStateName() == "Jump"; }, 6.0));
    EXPECT_EQ(rider().currentStateName(), "HoopJump");
    // Through the hoop at the top of the leap: closest to it when highest.
    float highest = 0.0f;
    float nearestWhenHighest = 0.0f;
    while (horse().currentStateName() == "Jump") {
        BalancedFrame();
        const float lift = HorseJoint("bodyLift").localPosition.y;
        if (lift > highest) {
            highest = lift;
            nearestWhenHighest =
                glm::distance(HorseJoint("barrel").position(), HoopPart("hoopFire").position());
        }
    }
    EXPECT_GT(highest, 0.6f);
    EXPECT_LT(nearestWhenHighest, 1.2f);
    const glm::vec3 beyond = InHorseFrame(Visual().position());
    EXPECT_LT(beyond.z, 0.0f) << "the hoop is behind him now";
}

// Everything of horse and rider that passes through the hoop's plane passes inside its opening,
// clear of the rim: no hoof, knee, belly or head cuts through the iron or the stand.
TEST_F(HoopAndCamera, HorseAndRiderClearTheRim) {
    ToTheJumpWindow();
    // Points on the bodies, in their joints' frames: the hooves, the knees, the belly under the
    // barrel's middle and ends, the horse's poll and the rider's head.
    struct Probe {
        const char* joint;
        bool horse;
        glm::vec3 local;
        float thickness;  // how far the body reaches round the point
    };
    const Probe probes[] = {
        {"shinFL", true, {0.0f, -0.48f, 0.0f}, 0.09f},
        {"shinFR", true, {0.0f, -0.48f, 0.0f}, 0.09f},
        {"shinHL", true, {0.0f, -0.48f, 0.0f}, 0.09f},
        {"shinHR", true, {0.0f, -0.48f, 0.0f}, 0.09f},
        {"shinFL", true, {0.0f, 0.0f, 0.0f}, 0.08f},
        {"shinHR", true, {0.0f, 0.0f, 0.0f}, 0.08f},
        {"barrel", true, {0.0f, -0.38f, 0.0f}, 0.05f},
        {"barrel", true, {0.0f, -0.36f, 0.55f}, 0.05f},
        {"barrel", true, {0.0f, -0.36f, -0.55f}, 0.05f},
        {"horseHead", true, {0.0f, 0.3f, 0.0f}, 0.1f},
        {"head", false, {0.0f, 0.2f, 0.0f}, 0.15f},
    };
    // The ring's middle and size from the fire that runs round it, less the iron's thickness.
    const glm::vec3 ringAt = Visual().InverseTransformPoint(HoopPart("hoopFire").position());
    const glm::vec2 kRingCentre(ringAt.x, ringAt.y);
    const float kRingInside =
        HoopPart("hoopFire").gameObject().GetComponent<engine::ParticleEffect>()->settings.radius -
        0.08f;
    std::vector<glm::vec3> last;
    auto measure = [&] {
        std::vector<glm::vec3> now;
        for (const Probe& probe : probes) {
            engine::Transform& joint =
                probe.horse ? HorseJoint(probe.joint) : RiderJoint(probe.joint);
            now.push_back(Visual().InverseTransformPoint(joint.TransformPoint(probe.local)));
        }
        return now;
    };
    GiveNext();  // the swipe up that makes him jump
    last = measure();
    int crossings = 0;
    for (int frame = 0; frame < 240; ++frame) {
        BalancedFrame();
        const std::vector<glm::vec3> now = measure();
        for (std::size_t i = 0; i < now.size(); ++i) {
            if ((last[i].z > 0.0f) == (now[i].z > 0.0f)) {
                continue;
            }
            ++crossings;
            const float t = last[i].z / (last[i].z - now[i].z);
            const glm::vec3 at = last[i] + (now[i] - last[i]) * t;
            const float fromCentre = glm::distance(glm::vec2(at.x, at.y), kRingCentre);
            EXPECT_LT(fromCentre + probes[i].thickness, kRingInside)
                << probes[i].joint << " (" << probes[i].local.y << ", " << probes[i].local.z
                << ") passes the hoop at height " << at.y << ", " << fromCentre
                << " from its middle";
        }
        last = now;
    }
    EXPECT_GE(crossings, static_cast<int>(std::size(probes)));  // every point went through
}

TEST_F(HoopAndCamera, AMissedJumpMakesHimRefuseAndHerSlipAndClimbBack) {
    ToTheJumpWindow();
    // No swipe: the window closes.
    ASSERT_TRUE(game.RunUntil([&] { return horse().currentStateName() == "Refuse"; }, 30.0));
    EXPECT_EQ(rider().currentStateName(), "HoopSlip");
    game.Seconds(1.6);
    EXPECT_LT(InHorseFrame(RiderJoint("hips").position()).x, -0.3f) << "she hangs off his left";
    // The restart resumes from the saddle: she is back in it by then.
    ASSERT_TRUE(game.RunUntil([&] { return game.ShowsText("Swipe up to restart"); }, 10.0));
    game.Frames(30);
    EXPECT_EQ(rider().currentStateName(), "Seated");
    const glm::vec3 seat = InHorseFrame(screen().characterSupport->position());
    EXPECT_LT(glm::distance(InHorseFrame(RiderJoint("hips").position()), seat), 0.15f);
}

// Whether the camera sees the point on the screen, clear of the HUD at the very top and bottom,
// and over the fence: where its line of sight crosses the fence, it passes above the rails.
void ExpectInSight(const engine::Camera& camera, const glm::vec3& point, const char* what,
                   float fenceRadius, float fenceHeight) {
    const glm::vec3 screenAt = camera.WorldToScreenPoint(point);
    const float width = static_cast<float>(camera.input().screenWidth());
    const float height = static_cast<float>(camera.input().screenHeight());
    EXPECT_GT(screenAt.z, 0.0f) << what << " is in front of the camera";
    EXPECT_GT(screenAt.x, 0.05f * width) << what;
    EXPECT_LT(screenAt.x, 0.95f * width) << what;
    EXPECT_GT(screenAt.y, 0.1f * height) << what;
    EXPECT_LT(screenAt.y, 0.88f * height) << what;
    const glm::vec3 eye = camera.transform().position();
    for (int i = 1; i < 100; ++i) {
        const glm::vec3 p = eye + (point - eye) * (static_cast<float>(i) / 100.0f);
        const glm::vec3 q = eye + (point - eye) * (static_cast<float>(i + 1) / 100.0f);
        const float rp = std::hypot(p.x, p.z);
        const float rq = std::hypot(q.x, q.z);
        if ((rp - fenceRadius) * (rq - fenceRadius) <= 0.0f) {
            EXPECT_GT(p.y, fenceHeight) << what << " is hidden behind the fence";
        }
    }
}

TEST_F(HoopAndCamera, TheCameraKeepsHorseAndRiderInSightAllRoundTheRing) {
    const engine::Camera& camera = *game.scene().FindObjectOfType<engine::Camera>();
    auto check = [&] {
        ExpectInSight(camera, RiderJoint("head").position(), "her head", 8.6f, 0.95f);
        ExpectInSight(camera, HorseJoint("barrel").position(), "his body", 8.6f, 0.95f);
        ExpectInSight(camera, HorseJoint("shinFL").TransformPoint({0.0f, -0.47f, 0.0f}), "his hoof",
                      8.6f, 0.95f);
        // Large enough to read her pose: her joints spread over a tenth of the screen or more.
        glm::vec2 low{1e9f};
        glm::vec2 high{-1e9f};
        for (const std::string& joint : rider().graph()->joints) {
            const glm::vec2 at(camera.WorldToScreenPoint(rider().Joint(joint)->position()));
            low = glm::min(low, at);
            high = glm::max(high, at);
        }
        EXPECT_GT(glm::distance(low, high),
                  0.1f * static_cast<float>(camera.input().screenHeight()));
    };
    Practice(TrickType::Arabesque);
    check();
    GiveNext();
    // Once round the ring and more, at a trot, standing and balancing.
    for (int i = 0; i < 60 && !HasFailure(); ++i) {
        if (SwipeController::expectedInput != InputAction::none) {
            game.Tilt(0.0f);
            game.DoExpected();
        }
        BalanceFor(1.0);
        check();
    }
}

TEST_F(HoopAndCamera, TheCameraFramesHorseAndHoopTogether) {
    const engine::Camera& camera = *game.scene().FindObjectOfType<engine::Camera>();
    ToTheJumpWindow();
    for (int i = 0; i < 20; ++i) {
        game.Frames(3);  // unscaled: the camera keeps moving in slow motion
    }
    ExpectInSight(camera, HorseJoint("barrel").position(), "his body", 8.6f, 0.95f);
    ExpectInSight(camera, HoopPart("hoopFire").position(), "the hoop", 8.6f, 0.95f);
}

}  // namespace
}  // namespace Trickfield
