/*
 * Tests the animator from a JSON graph down to the joints it moves. One graph text serves every
 * test but the last: the fixture gives it to an animator on a three-object body, and a test then
 * sets parameters on the controller beside it, runs frames and reads the state name and the arm's
 * turn. A frame is a sixtieth of a second, so frame counts stand for times. The reader tests at
 * the end need no scene and look at the graph or the reported problems directly.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <glm/gtc/quaternion.hpp>

#include "EngineFixture.h"
#include "engine/anim/AnimationController.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorGraphReader.h"
#include "engine/scene/SceneObject.h"

namespace {

// Without `problems` the text is expected to be good, and a fault in it fails the calling test.
// With `problems` the caller gets the list, which replaces what it held, and judges it.
std::shared_ptr<engine::AnimatorGraph> Graph(const std::string& text,
                                             std::vector<std::string>* problems = nullptr) {
    std::vector<std::string> found;
    auto graph = engine::AnimatorGraphReader::Read(text, "test graph", found);
    if (problems != nullptr) {
        *problems = found;
    } else {
        EXPECT_TRUE(found.empty()) << found.front();
    }
    return graph;
}

bool Mentions(const std::vector<std::string>& problems, const std::string& text) {
    for (const std::string& problem : problems) {
        if (problem.find(text) != std::string::npos) {
            return true;
        }
    }
    return false;
}

// A body with a torso and an arm: the arm rests one unit up, and the poses swing it about x.
const char* kGraph = R"({
  "parameters": {
    "Wave": "trigger", "Sit": { "kind": "bool", "default": true }, "Step": "int",
    "Speed": "float", "Fallen": "bool", "Lean": "float"
  },
  "poses": {
    "Rest": {},
    "Up": { "arm": { "rot": [90, 0, 0] } },
    "Down": { "arm": { "rot": [-90, 0, 0] } },
    "Lifted": { "base": "Up", "torso": { "pos": [0, 1, 0] } },
    "Left": { "armL": { "rot": [0, 10, 20], "pos": [0.5, 0, 0] } },
    "Right": { "mirror": "Left" },
    "More": { "base": "Up", "arm": { "rot+": [-30, 0, 0] } },
    "TiltLeft": { "arm": { "rot": [0, 0, 30] } },
    "TiltRight": { "arm": { "rot": [0, 0, -30] } }
  },
  "clips": {
    "Idle": { "keys": [[0, "Rest"]] },
    "Raise": { "duration": 1.0, "keys": [[0, "Rest"], [1.0, "Up"]] },
    "Hold": { "keys": [[0, "Lifted"]] },
    "Slow": { "duration": 2.0, "loop": true, "keys": [[0, "Rest"], [1.0, "Up"]] },
    "Fast": { "duration": 1.0, "loop": true, "keys": [[0, "Rest"], [0.5, "Down"]] },
    "Sides": { "keys": [[0, "Left"], [1, "Right"], [2, "More"]] },
    "TiltLeft": { "keys": [[0, "TiltLeft"]] },
    "TiltRight": { "keys": [[0, "TiltRight"]] }
  },
  "layers": [
    { "blend": "Lean", "clips": [["TiltRight", -1], ["TiltLeft", 1]], "tags": ["calm"], "fade": 0.2 }
  ],
  "states": {
    "Idle": { "clip": "Idle", "tags": ["calm"] },
    "Raising": { "clip": "Raise", "tags": ["calm"] },
    "Holding": { "clip": "Hold" },
    "Gait": { "blend": "Speed", "clips": [["Slow", 0], ["Fast", 1]] },
    "Down": { "clip": "Idle" }
  },
  "transitions": [
    { "from": "Idle", "to": "Raising", "when": ["Wave"], "fade": 0 },
    { "from": "Raising", "to": "Holding", "after": "end", "fade": 0.5 },
    { "from": "*", "to": "Down", "when": ["Fallen"], "fade": 0 },
    { "from": "Down", "to": "Idle", "when": ["!Fallen"], "fade": 0 },
    { "from": "Idle", "to": "Gait", "when": [["Step", "==", 2]], "fade": 0 },
    { "from": "Gait", "to": "Idle", "when": [["Step", "<", 1]], "fade": 0 }
  ],
  "entry": "Idle"
})";

// The object names are the joint names used in kGraph's poses and must stay the same as those. The
// graph is in use before a test begins, so a test starts in Idle without running a frame.
class AnimatorTest : public EngineFixture {
protected:
    AnimatorTest() {
        body = &scene().CreateObject("body");
        torso = &scene().CreateObject("torso", &body->transform());
        arm = &scene().CreateObject("arm", &torso->transform());
        arm->transform().localPosition = {0.0f, 1.0f, 0.0f};
        controller = &body->AddComponent<engine::AnimationController>();
        animator = &body->AddComponent<engine::Animator>();
        animator->Use(Graph(kGraph));
    }

    // The arm's turn about x, in degrees.
    float ArmAngle() const { return glm::degrees(glm::pitch(arm->transform().localRotation)); }

    engine::SceneObject* body = nullptr;
    engine::SceneObject* torso = nullptr;
    engine::SceneObject* arm = nullptr;
    engine::AnimationController* controller = nullptr;
    engine::Animator* animator = nullptr;
};

// The transition must clear the trigger that caused it. Left set, Wave would fire again the next
// time the graph came back to Idle.
TEST_F(AnimatorTest, ATriggerMovesTheGraphInTheFrameItIsFiredAndIsUsedUp) {
    EXPECT_EQ(animator->currentStateName(), "Idle");
    controller->SetTrigger("Wave");
    Frames(1);
    EXPECT_EQ(animator->currentStateName(), "Raising");
    EXPECT_FALSE(controller->IsTriggerSet("Wave"));
    ASSERT_EQ(controller->firedTriggers().size(), 1u);  // the log still tells of it
}

TEST_F(AnimatorTest, AOneShotPlaysToItsEndThenCrossFades) {
    controller->SetTrigger("Wave");
    Frames(31);  // the trigger's frame, then half a second
    EXPECT_EQ(animator->currentStateName(), "Raising");
    // Half of the one-second Raise clip has passed, so the arm is near 45 of its 90 degrees; the
    // wide bounds leave room for the curve.
    EXPECT_GT(ArmAngle(), 20.0f);
    EXPECT_LT(ArmAngle(), 70.0f);
    // That makes 62 frames: one for the trigger, 60 for the clip and one more, so the half-second
    // fade to Holding has only begun.
    Frames(31);
    EXPECT_EQ(animator->currentStateName(), "Holding");
    EXPECT_TRUE(animator->isFading());
    EXPECT_LT(torso->transform().localPosition.y, 0.9f);  // on its way up, not there yet
    // Two thirds of a second, longer than the fade. Lifted takes the arm's 90 degrees from its
    // base Up and adds the torso's one unit.
    Frames(40);
    EXPECT_FALSE(animator->isFading());
    EXPECT_NEAR(torso->transform().localPosition.y, 1.0f, 1e-4f);
    EXPECT_NEAR(ArmAngle(), 90.0f, 0.1f);
    EXPECT_NEAR(arm->transform().localPosition.y, 1.0f, 1e-5f);  // offsets add to the rest place
}

TEST_F(AnimatorTest, BoolsAndIntsChooseStatesAndAnyStateNeverLeadsToItself) {
    controller->SetInteger("Step", 2);
    Frames(1);
    EXPECT_EQ(animator->currentStateName(), "Gait");
    controller->SetBool("Fallen", true);
    Frames(1);
    EXPECT_EQ(animator->currentStateName(), "Down");
    // Fallen stays true, so the condition of the "*" transition holds on each of the next ten
    // frames; a growing state time shows that Down is not entered again.
    const float entered = animator->stateTime();
    Frames(10);
    EXPECT_EQ(animator->currentStateName(), "Down");
    EXPECT_GT(animator->stateTime(), entered);  // stays, does not restart every frame
    controller->SetBool("Fallen", false);
    Frames(1);
    // Step is still 2, which leads on from Idle to Gait, so Idle is seen only because one frame
    // takes a single transition.
    EXPECT_EQ(animator->currentStateName(), "Idle");
}

TEST_F(AnimatorTest, ABlendMixesItsClipsAndRunsAtAPaceBetweenThem) {
    controller->SetInteger("Step", 2);
    controller->SetFloat("Speed", 0.0f);
    Frames(1);
    ASSERT_EQ(animator->currentStateName(), "Gait");
    // At 0 only the slow clip plays: its 2 s cycle reaches Up after 1 s.
    Frames(59);
    EXPECT_NEAR(ArmAngle(), 90.0f, 2.0f);
    // At 1 only the fast clip: a 1 s cycle with Down at its half.
    animator->Play("Gait");
    // Play starts Gait from the beginning of its cycle, so the 30 frames count from zero and end
    // at half a second, where Fast has Down.
    controller->SetFloat("Speed", 1.0f);
    Frames(30);
    EXPECT_NEAR(ArmAngle(), -90.0f, 2.0f);
    // Halfway, both clips run in step over 1.5 s: at half the cycle the slow clip is at Up and
    // the fast one at Down, so the mix is level.
    animator->Play("Gait");
    controller->SetFloat("Speed", 0.5f);
    // The cycle is the mean of 2 s and 1 s, so 45 frames, 0.75 s, are half of it; 90 and -90 in
    // equal parts give 0.
    Frames(45);
    EXPECT_NEAR(ArmAngle(), 0.0f, 3.0f);
}

// The layer tilts the arm about z, by 30 degrees at Lean 1 and -30 at Lean -1, in states tagged
// "calm". Idle leaves the arm at rest, so the roll read here is the layer's alone.
TEST_F(AnimatorTest, ALayerLeansTheStatesWithItsTagAndFadesAway) {
    const auto roll = [&] { return glm::degrees(glm::roll(arm->transform().localRotation)); };
    controller->SetFloat("Lean", 1.0f);
    Frames(1);
    EXPECT_NEAR(roll(), 30.0f, 0.5f) << "the lean follows the parameter at once";
    controller->SetFloat("Lean", 0.0f);
    Frames(1);
    EXPECT_NEAR(roll(), 0.0f, 0.5f) << "level between the two sides";
    controller->SetFloat("Lean", -0.5f);
    Frames(1);
    // -0.5 is a quarter of the way from -1 to 1: -30 + 0.25 * 60 = -15.
    EXPECT_NEAR(roll(), -15.0f, 0.5f);
    // A state without the tag: the lean fades away, and comes back with the tag.
    controller->SetBool("Fallen", true);
    Frames(1);
    EXPECT_EQ(animator->currentStateName(), "Down");
    // The layer's fade of 0.2 s is 12 frames: one frame leaves most of the -15 degrees, and the 20
    // that follow outlast it.
    EXPECT_LT(roll(), -10.0f);
    Frames(20);
    EXPECT_NEAR(roll(), 0.0f, 0.5f);
    controller->SetBool("Fallen", false);
    Frames(2);
    EXPECT_EQ(animator->currentStateName(), "Idle");
    EXPECT_GT(roll(), -10.0f);
    Frames(20);
    EXPECT_NEAR(roll(), -15.0f, 0.5f);
}

// After the trigger's frame, 30 frames at double speed make one second, the whole of Raise. At
// normal speed the same 31 frames leave the graph in Raising, as the one-shot test shows.
TEST_F(AnimatorTest, TheControllersSpeedScalesTheAnimationTime) {
    controller->speed = 2.0f;
    controller->SetTrigger("Wave");
    Frames(31);
    EXPECT_EQ(animator->currentStateName(), "Holding");
}

// Use gives the fixture's controller the graph's default for Sit, true. The second controller is
// set to false before Use, and that order matters: the default must not overwrite a value already
// there.
TEST_F(AnimatorTest, DefaultsFillOnlyParametersTheControllerDoesNotHold) {
    EXPECT_TRUE(controller->GetBool("Sit"));
    auto& other = scene().CreateObject("other");
    auto& held = other.AddComponent<engine::AnimationController>();
    held.SetBool("Sit", false);
    other.AddComponent<engine::Animator>().Use(Graph(kGraph));
    EXPECT_FALSE(held.GetBool("Sit"));
}

TEST_F(AnimatorTest, ShowingTheCharacterAgainStartsFromTheEntryState) {
    controller->SetTrigger("Wave");
    // One frame for the trigger, 60 for Raise and about a third of a second in Holding, so the
    // body is hidden in the middle of the half-second fade.
    Frames(80);
    ASSERT_EQ(animator->currentStateName(), "Holding");
    body->SetActive(false);
    body->SetActive(true);
    // No frame runs after the body is shown: the entry pose must be on the joints at once, or the
    // old pose would be seen for a moment.
    EXPECT_EQ(animator->currentStateName(), "Idle");
    EXPECT_NEAR(ArmAngle(), 0.0f, 1e-3f);
    EXPECT_NEAR(torso->transform().localPosition.y, 0.0f, 1e-5f);
}

TEST(AnimatorGraphReaderTest, PosesBuildOnBasesMirrorsAndAdditions) {
    const auto graph = Graph(kGraph);
    ASSERT_NE(graph, nullptr);
    const auto clip = graph->FindClip("Sides");
    ASSERT_TRUE(clip);
    const auto left = *graph->FindJoint("armL");
    // The graph text never writes armR; the joint comes from Right, which mirrors Left and so
    // turns armL into armR.
    const auto right = *graph->FindJoint("armR");
    const auto arm = *graph->FindJoint("arm");
    std::vector<engine::JointPose> pose(graph->joints.size());
    graph->clips[*clip].Sample(1.0f, pose);  // the mirror of Left
    EXPECT_NEAR(pose[right].offset.x, -0.5f, 1e-5f);
    EXPECT_EQ(pose[left].offset, glm::vec3(0.0f));
    // Mirroring negates the place along x and the turns about y and z, so (0, 10, 20) becomes (0,
    // -10, -20). A quaternion and its negative are the same turn, hence the absolute value below.
    const glm::quat expected = engine::QuaternionFromEuler({0.0f, -10.0f, -20.0f});
    EXPECT_NEAR(std::abs(glm::dot(pose[right].turn, expected)), 1.0f, 1e-5f);
    graph->clips[*clip].Sample(2.0f, pose);  // Up, then 30 degrees back
    EXPECT_NEAR(glm::degrees(glm::pitch(pose[arm].turn)), 60.0f, 1e-3f);
}

TEST(AnimatorGraphReaderTest, FaultsAreNamed) {
    struct Case {
        const char* name;
        std::string text;
        std::string expected;
    };
    // Good pieces to build the faulty texts from, each ending in a comma so that another key can
    // follow. A case leaves out or spoils one thing, and its expected text may stand in any of the
    // reported problems.
    const std::string parameters = R"("parameters": {"T": "trigger", "F": "float"},)";
    const std::string clips = R"("clips": {"C": {"keys": [[0, {}]]}},)";
    const std::string states = R"("states": {"S": {"clip": "C"}},)";
    const Case cases[] = {
        {"not json", "{", "not valid JSON"},
        {"unknown pose",
         R"({"clips": {"C": {"keys": [[0, "Nope"]]}}, "states": {"S": {"clip": "C"}},
             "entry": "S"})",
         "no pose \"Nope\""},
        {"pose loop",
         R"({"poses": {"A": {"base": "B"}, "B": {"base": "A"}},
             "clips": {"C": {"keys": [[0, "A"]]}}, "states": {"S": {"clip": "C"}},
             "entry": "S"})",
         "built from itself"},
        {"unknown clip", "{" + parameters + R"("states": {"S": {"clip": "X"}}, "entry": "S"})",
         "no clip \"X\""},
        {"undeclared parameter",
         "{" + parameters + clips + states +
             R"("transitions": [{"from": "S", "to": "S", "when": ["Q"]}], "entry": "S"})",
         "parameter \"Q\" is not declared"},
        {"unknown target",
         "{" + parameters + clips + states +
             R"("transitions": [{"from": "S", "to": "Z", "when": ["T"]}], "entry": "S"})",
         "no state \"Z\""},
        {"always fires",
         "{" + parameters + clips + states +
             R"("transitions": [{"from": "S", "to": "S"}], "entry": "S"})",
         "always fire"},
        {"float tested as a bool",
         "{" + parameters + clips + states +
             R"("transitions": [{"from": "S", "to": "S", "when": ["F"]}], "entry": "S"})",
         "compare ints and floats"},
        {"unknown tag",
         "{" + parameters + clips + states +
             R"("transitions": [{"from": "#none", "to": "S", "when": ["T"]}], "entry": "S"})",
         "no state has the tag \"none\""},
        {"blend along a trigger",
         "{" + parameters + clips +
             R"("states": {"S": {"blend": "T", "clips": [["C", 0], ["C", 1]]}}, "entry": "S"})",
         "not one"},
        {"no entry", "{" + parameters + clips + R"("states": {"S": {"clip": "C"}}})", "entry"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> problems;
        EXPECT_EQ(Graph(c.text, &problems), nullptr);
        EXPECT_TRUE(Mentions(problems, c.expected)) << (problems.empty() ? "" : problems[0]);
    }
}

}  // namespace
