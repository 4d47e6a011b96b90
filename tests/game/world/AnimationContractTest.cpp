// The contract the animation lint checks against is what the gameplay really sets: drive runs
// that touch every parameter, then compare the controllers' parameters with the contract.
#include <algorithm>
#include <set>
#include <string>

#include "RingFixture.h"
#include "engine/anim/AnimationController.h"
#include "game/core/GameManager.h"
#include "game/gameplay/GamePlayScreen.h"
#include "game/input/SwipeController.h"
#include "game/world/AnimationContract.h"

namespace Trickfield {
namespace {

class AnimationContractTest : public RingFixture {
protected:
    // Gives everything asked for until the practice has ended on the practice list.
    void PlayToTheEnd(double seconds = 90.0) {
        const double end = Now() + seconds;
        while (screen().gameObject().activeInHierarchy()) {
            ASSERT_LT(Now(), end) << "the practice did not end";
            if (SwipeController::expectedInput != InputAction::none) {
                game.Tilt(0.0f);
                game.DoExpected();
            } else {
                BalancedFrame();
            }
        }
    }

    std::set<std::string> Contract(Character character) {
        std::set<std::string> names;
        for (const ContractParameter& p : AnimationContract::Parameters(character)) {
            names.insert(p.name);
        }
        for (const ProducedValue& p :
             AnimationContract::Produced(character, game.gameManager().availableTricks.trick)) {
            names.insert(p.parameter);
        }
        return names;
    }
};

TEST_F(AnimationContractTest, TheGameSetsExactlyTheParametersTheContractNames) {
    // The hoop missed once (its fail trigger, a fall counted as seated, a restart from the
    // saddle), then jumped (the gait cross-fade, the jump, the bow).
    Practice(TrickType::Flaming_Hoop);
    GiveNext();
    GiveNext();
    ASSERT_TRUE(game.RunUntil([&] { return game.ShowsText("Swipe up to restart"); }, 40.0));
    PlayToTheEnd();
    // Standing tricks: the posture changes, the lean, the one-shot triggers.
    for (TrickType type : {TrickType::Standing_Spin, TrickType::On_Back_Flip}) {
        Practice(type);
        PlayToTheEnd();
    }
    for (Character character : {Character::Rider, Character::Horse}) {
        const engine::AnimationController& controller = character == Character::Rider
                                                            ? *screen().playerAnimationController
                                                            : *screen().drovanAnimationController;
        const auto set = controller.ParameterNames();
        const std::set<std::string> actual(set.begin(), set.end());
        EXPECT_EQ(actual, Contract(character)) << CharacterName(character);
    }
}

}  // namespace
}  // namespace Trickfield
