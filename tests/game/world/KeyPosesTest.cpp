// Every trick has a key pose for its picture, and putting the ring in it shows the trick.
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "RingFixture.h"
#include "engine/anim/Animator.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/core/GameManager.h"
#include "game/gameplay/GamePlayScreen.h"
#include "game/world/HoopOnTrack.h"
#include "game/world/TrickKeyPoses.h"

namespace Trickfield {
namespace {

// Puts the ring on the real main scene into every available trick's key pose, one after another,
// and checks the result through the animators' states and the rigs' joints. The poses are read
// from the game's own resource text, and Pieces gathers the scene objects that
// TrickKeyPoses::Apply needs. A second test needs no game: it gives the reader a short text with
// faults in it and checks the messages.
class KeyPoses : public RingFixture {
protected:
    RingPieces Pieces() {
        RingPieces ring;
        ring.rider = screen().playerTransform;
        ring.saddle = screen().characterSupport;
        ring.groundSpot = screen().playerPostionref;
        ring.riderAnimator = &rider();
        ring.horseAnimator = &horse();
        ring.riderParameters = screen().playerAnimationController;
        ring.horseParameters = screen().drovanAnimationController;
        ring.horse = screen().drovantransform;
        ring.hoop = screen().flamingHoopTransform;
        ring.hoopTrack = screen().flamingHoopTransform->gameObject().GetComponent<HoopOnTrack>();
        return ring;
    }
};

// The poses are applied one on top of another with no reset between them, so each must undo
// whatever the last one left, the hoop included.
TEST_F(KeyPoses, EveryTrickHasOneAndItHoldsItsCharactersInTheTrick) {
    std::vector<std::string> problems;
    const auto poses =
        TrickKeyPoses::Read(game.services().resources().LoadText("World/KeyPoses")->text, problems);
    ASSERT_TRUE(problems.empty()) << problems.front();
    for (const Trick& trick : game.gameManager().availableTricks.trick) {
        SCOPED_TRACE(trick.name);
        const auto found = poses.find(trick.trickType);
        // Stops the test here, because found->second is read from the next line on.
        ASSERT_NE(found, poses.end());
        ASSERT_TRUE(TrickKeyPoses::Apply(found->second, Pieces()));
        game.Frames(3);  // drawn a few frames later, as a picture would be, still in the pose
        EXPECT_EQ(rider().currentStateName(), found->second.riderState);
        EXPECT_EQ(horse().currentStateName(), found->second.horseState);
        const glm::vec3 hips = InHorseFrame(RiderJoint("hips").position());
        // Only the distance along the ground counts here, measured in the horse's frame; her
        // height has its own check below.
        EXPECT_LT(glm::length(glm::vec2(hips.x, hips.z)), 1.0f) << "she is on him";
        EXPECT_GT(hips.y, 0.8f);
        if (found->second.hoop) {
            const auto& fire =
                screen().flamingHoopTransform->gameObject().FindDescendant("hoopFire")->transform();
            EXPECT_LT(glm::distance(fire.position(), HorseJoint("barrel").position()), 1.5f)
                << "he is caught in the middle of the hoop";
        }
    }
}

TEST(KeyPoseReaderTest, FaultsAreNamed) {
    std::vector<std::string> problems;
    const auto poses = TrickKeyPoses::Read(
        R"({"Arabesque": {"rider": ["Arabesque2"]}, "Somersault": {}, "Stand_Up":
            {"rider": ["StandUp1", 1], "horse": ["Moving", 0]}})",
        problems);
    // Only Stand_Up survives: Arabesque's rider list has one entry where Stand_Up's has two, and
    // Somersault is unknown.
    EXPECT_EQ(poses.size(), 1u);
    ASSERT_EQ(problems.size(), 2u);
    EXPECT_NE(problems[0].find("\"Arabesque\""), std::string::npos);
    EXPECT_NE(problems[1].find("\"Somersault\" is no trick type"), std::string::npos);
}

}  // namespace
}  // namespace Trickfield
