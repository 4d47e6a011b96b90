// The ring on the real main scene, read through the rigs' joints: where Ombry is, how she moves
// through a trick, how Drovan's legs go, and that every animation fits the gameplay's waits.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "RingFixture.h"
#include "engine/anim/AnimationController.h"
#include "engine/anim/Animator.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/core/GameManager.h"
#include "game/gameplay/GamePlayScreen.h"
#include "game/input/SwipeController.h"

namespace Trickfield {
namespace {

class RiderAndHorse : public RingFixture {
protected:
    glm::vec3 Hips() { return InHorseFrame(RiderJoint("hips").position()); }
    glm::vec3 Saddle() { return InHorseFrame(screen().characterSupport->position()); }
    bool Attached() { return screen().playerTransform->parent() == screen().characterSupport; }

    // Practice up to the moment the rider sits on the moving horse.
    void MountFor(TrickType type) {
        Practice(type);
        GiveNext();
        ASSERT_TRUE(BalanceUntil([&] { return Attached(); }, 6.0));
    }
};

TEST_F(RiderAndHorse, TheRiderClimbsFromHisLeftIntoTheSaddle) {
    Practice(TrickType::Ombry_No_Hand);
    GiveNext();  // "Swipe up to start"
    const glm::vec3 onTheGround = Hips();
    EXPECT_LT(onTheGround.x, -0.6f);  // beside him, on his left
    EXPECT_LT(onTheGround.y, 1.0f);
    BalanceFor(1.8);
    EXPECT_EQ(rider().currentStateName(), "Mount");
    EXPECT_GT(Hips().x, onTheGround.x + 0.2f);  // on her way up
    ASSERT_TRUE(BalanceUntil([&] { return Attached(); }, 3.0));
    BalanceFor(2.0);  // he walks off and trots; she rides along
    EXPECT_EQ(rider().currentStateName(), "Seated");
    EXPECT_EQ(horse().currentStateName(), "Moving");
    const glm::vec3 seated = Hips() - Saddle();
    EXPECT_NEAR(seated.x, 0.0f, 0.1f);
    EXPECT_NEAR(seated.z, 0.0f, 0.15f);
    EXPECT_NEAR(seated.y, 0.07f, 0.08f);
    for (const char* foot : {"shinL", "shinR"}) {
        const glm::vec3 knee = InHorseFrame(RiderJoint(foot).position());
        EXPECT_LT(knee.y, Saddle().y - 0.2f) << foot << " hangs down his side";
    }
}

TEST_F(RiderAndHorse, TheMountEndsWhereTheGameplaySeatsHer) {
    Practice(TrickType::Ombry_No_Hand);
    GiveNext();
    glm::vec3 last = RiderJoint("hips").position();
    float largestJump = 0.0f;
    while (!Attached()) {
        BalancedFrame();
        const glm::vec3 now = RiderJoint("hips").position();
        largestJump = std::max(largestJump, glm::distance(now, last));
        last = now;
        ASSERT_LT(Now(), 30.0);
    }
    BalanceFor(0.5);
    EXPECT_LT(largestJump, 0.12f) << "she is seated on the horse without a jump";
}

// The rider's pose: every joint's turn and the hips' place.
struct Pose {
    std::vector<glm::quat> turns;
    glm::vec3 hips{0.0f};
};

Pose Capture(engine::Animator& animator) {
    Pose pose;
    for (const std::string& joint : animator.graph()->joints) {
        pose.turns.push_back(animator.Joint(joint)->localRotation);
    }
    pose.hips = animator.Joint("hips")->localPosition;
    return pose;
}

// How far apart two poses are: the largest turn between them of any joint, in degrees, with a
// tenth of a unit of the hips' travel counting as ten degrees.
float Difference(const Pose& a, const Pose& b) {
    float largest = glm::distance(a.hips, b.hips) * 100.0f;
    for (std::size_t i = 0; i < a.turns.size(); ++i) {
        const float d = std::min(1.0f, std::abs(glm::dot(a.turns[i], b.turns[i])));
        largest = std::max(largest, glm::degrees(2.0f * std::acos(d)));
    }
    return largest;
}

class EveryTrick : public RiderAndHorse, public ::testing::WithParamInterface<TrickType> {};

TEST_P(EveryTrick, EachStepIsItsOwnPhaseOfTheMovement) {
    const TrickType type = GetParam();
    const Trick trick = game.gameManager().availableTricks.trick.at(static_cast<int>(type) - 1);
    MountFor(type);
    if (!trick.isSittingPosture) {
        GiveNext();  // "Swipe up to stand"
        BalanceFor(1.7);
        EXPECT_EQ(rider().currentStateName(), "Standing") << "the stand-up fits its 1.6 s";
    }
    std::vector<Pose> phases{Capture(rider())};
    for (std::size_t step = 0; step < trick.actionAndDuration.size(); ++step) {
        const std::string base(rider().currentStateName());
        GiveNext();
        const int value = static_cast<int>(type) + 10 * static_cast<int>(step);
        ASSERT_TRUE(BalanceUntil(
            [&] {
                return trick.isOneShotAnimation ? rider().currentStateName() != base
                                                : riderParameters().GetInteger("Trick") == value;
            },
            5.0))
            << "step " << step + 1 << " never began";
        BalanceFor(0.75 * trick.actionAndDuration[step].duration);
        ASSERT_FALSE(screen().isFailToPerform) << "the player kept her balance";
        phases.push_back(Capture(rider()));
        EXPECT_LT(glm::length(Hips() - Saddle()), 2.2f) << "she stays on or at the horse";
    }
    for (std::size_t i = 1; i < phases.size(); ++i) {
        EXPECT_GT(Difference(phases[i - 1], phases[i]), 25.0f)
            << "step " << i << " of " << trick.name << " looks like what came before it";
    }
}

INSTANTIATE_TEST_SUITE_P(Catalogue, EveryTrick,
                         ::testing::Values(TrickType::Ombry_No_Hand, TrickType::Side_Hang_and_Wave,
                                           TrickType::Stand_Up, TrickType::Arabesque,
                                           TrickType::Standing_Spin, TrickType::Cartwheel_on_Drovan,
                                           TrickType::On_Back_Flip, TrickType::Back_Handstand,
                                           TrickType::Upside_Down_Side_Hang,
                                           TrickType::A_Hand_Stand_Split),
                         [](const ::testing::TestParamInfo<TrickType>& info) {
                             return std::string(ToString(info.param));
                         });

// The front left hoof over `seconds`: its leg's swing period, and how fast it slides over the
// sand while it bears weight, against how fast the horse goes.
struct Stride {
    float period = 0.0f;
    float slip = 0.0f;   // units a second, along the ground, while the hoof is down
    float speed = 0.0f;  // the horse's, units a second
};

TEST_F(RiderAndHorse, HisLegsCycleFasterAtRunThanAtTrotAndKeepPaceWithTheGround) {
    MountFor(TrickType::Ombry_No_Hand);
    auto measure = [&](double seconds) {
        Stride stride;
        engine::Transform& leg = HorseJoint("legFL");
        engine::Transform& shin = HorseJoint("shinFL");
        std::vector<float> swing;
        std::vector<glm::vec3> hoof;
        std::vector<glm::vec3> body;
        const double start = Now();
        while (Now() - start < seconds) {
            BalancedFrame();
            swing.push_back(glm::pitch(leg.localRotation));
            hoof.push_back(shin.TransformPoint({0.0f, -0.47f, 0.0f}));
            body.push_back(screen().drovantransform->position());
        }
        float mean = 0.0f;
        for (float s : swing) {
            mean += s / static_cast<float>(swing.size());
        }
        int crossings = 0;
        for (std::size_t i = 1; i < swing.size(); ++i) {
            crossings += (swing[i - 1] - mean) * (swing[i] - mean) < 0.0f ? 1 : 0;
        }
        stride.period = static_cast<float>(seconds) / (static_cast<float>(crossings) / 2.0f);
        float lowest = 1e9f;
        for (const glm::vec3& h : hoof) {
            lowest = std::min(lowest, h.y);
        }
        const float dt = 1.0f / 60.0f;
        float slid = 0.0f;
        int down = 0;
        for (std::size_t i = 1; i < hoof.size(); ++i) {
            if (hoof[i].y < lowest + 0.02f && hoof[i - 1].y < lowest + 0.02f) {
                const glm::vec3 d = hoof[i] - hoof[i - 1];
                slid += std::hypot(d.x, d.z) / dt;
                ++down;
            }
        }
        stride.slip = down > 0 ? slid / static_cast<float>(down) : 1e9f;
        float travelled = 0.0f;
        for (std::size_t i = 1; i < body.size(); ++i) {
            travelled += glm::distance(body[i - 1], body[i]);
        }
        stride.speed = travelled / static_cast<float>(seconds);
        return stride;
    };
    BalanceFor(3.0);  // walked off, up to his trotting speed
    ASSERT_EQ(horse().currentStateName(), "Moving");
    const Stride trot = measure(4.8);
    screen().ChangeHorseMoveType(HorseMoveType::Run);
    BalanceFor(6.0);  // the gaits cross-fade over about 4.6 s
    const Stride run = measure(4.8);
    EXPECT_LT(run.period, trot.period * 0.8f);
    EXPECT_GT(run.speed, trot.speed * 2.0f);
    // A hoof on the ground stays nearly put while the body passes over it.
    EXPECT_LT(trot.slip, 0.25f * trot.speed);
    EXPECT_LT(run.slip, 0.25f * run.speed);
}

class Falls : public RiderAndHorse, public ::testing::WithParamInterface<int> {};

TEST_P(Falls, SheLandsOnTheSideSheLeansToAndTheRestartWaitFitsTheFall) {
    const int direction = GetParam();  // 1 to the left, -1 to the right
    MountFor(TrickType::Stand_Up);
    GiveNext();  // stand
    ASSERT_TRUE(BalanceUntil([&] { return screen().isBalancingMode(); }, 5.0));
    BalanceFor(1.0);
    // Tilting the device to its positive side leans her to the left, and the other way.
    game.Tilt(direction > 0 ? 0.2f : -0.2f);
    ASSERT_TRUE(game.RunUntil([&] { return screen().isFailToPerform; }, 5.0));
    game.Tilt(0.0f);
    ASSERT_EQ(riderParameters().GetInteger("Direction"), direction);
    const double fell = Now();
    game.Seconds(1.6);
    const float side = direction > 0 ? -1.0f : 1.0f;  // his left is -x in his own frame
    EXPECT_GT(Hips().x * side, 0.4f) << "she is off to that side";
    EXPECT_LT(Hips().y, 0.6f) << "and down on the sand";
    // Until the gameplay restarts the run and puts her at the mounting spot, on his left.
    glm::vec3 last = RiderJoint("hips").position();
    float jumpAtRestart = 0.0f;
    while (screen().playerTransform->parent() != nullptr) {
        game.Frames(1);
        const glm::vec3 now = RiderJoint("hips").position();
        jumpAtRestart = glm::distance(now, last);
        last = now;
        ASSERT_LT(Now() - fell, 10.0);
    }
    const double waited = Now() - fell;
    EXPECT_NEAR(waited, direction > 0 ? 2.7 + 1.233 : 2.7 + 4.933, 0.1);
    EXPECT_LT(jumpAtRestart, 0.1f) << "the fall ends where the restart puts her";
    EXPECT_LT(Hips().x, -0.6f);
    EXPECT_EQ(rider().currentStateName(), "Ground");
}

INSTANTIATE_TEST_SUITE_P(BothSides, Falls, ::testing::Values(1, -1),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return std::string(info.param > 0 ? "Left" : "Right");
                         });

TEST_F(RiderAndHorse, NothingIsLeftInTheAirAfterLeavingMidTrick) {
    MountFor(TrickType::Back_Handstand);
    GiveNext();  // step 1: lean back
    GiveNext();  // step 2: up into the handstand
    BalanceFor(1.5);
    ASSERT_GT(Hips().y, 2.2f) << "she is up in her handstand";
    ASSERT_TRUE(game.Click("CloseButton"));
    ASSERT_TRUE(game.Click("yesButton"));
    game.Frames(2);
    Practice(TrickType::Ombry_No_Hand);
    game.Frames(1);
    EXPECT_EQ(rider().currentStateName(), "Ground");
    EXPECT_EQ(horse().currentStateName(), "Idle");
    for (const std::string& joint : rider().graph()->joints) {
        const float y = rider().Joint(joint)->position().y;
        EXPECT_GT(y, -0.05f) << joint;
        EXPECT_LT(y, 1.7f) << joint << " is no higher than a rider standing on the sand";
    }
    EXPECT_NEAR(
        glm::distance(screen().playerTransform->position(), screen().playerPostionref->position()),
        0.0f, 1e-3f);
    EXPECT_NEAR(HorseJoint("bodyLift").localPosition.y, 0.0f, 0.02f);
}

TEST_F(RiderAndHorse, TheSitDownAndTheBowFitTheirWaits) {
    MountFor(TrickType::Standing_Spin);
    GiveNext();  // stand
    GiveNext();  // the circle
    ASSERT_TRUE(BalanceUntil([&] { return rider().currentStateName() == "SitDown"; }, 10.0));
    ASSERT_TRUE(BalanceUntil([&] { return rider().currentStateName() == "Bow"; }, 3.0));
    // The bow begins on the seat she sat down into, and lasts as long as the gameplay waits.
    EXPECT_EQ(horse().currentStateName(), "Bow");
    ASSERT_TRUE(BalanceUntil([&] { return !screen().gameObject().activeInHierarchy(); }, 6.0));
    EXPECT_GE(rider().stateTime(), 4.167f - 0.05f);
}

}  // namespace
}  // namespace Trickfield
