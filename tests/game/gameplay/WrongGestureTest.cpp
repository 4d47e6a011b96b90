// A gesture read but not the one asked for: in practice the run takes no notice, but the hint
// shakes, the "invalid" sound plays softly and the phone buzzes (unless the player turned that
// off). A fall buzzes too.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "GameplayWorld.h"
#include "engine/audio/AudioChannel.h"
#include "engine/platform/Vibration.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/TextLabel.h"
#include "game/audio/AudioManager.h"
#include "game/audio/Buzzer.h"
#include "game/core/ConstantStorage.h"
#include "game/core/GameManager.h"
#include "game/gameplay/GamePlayScreen.h"
#include "game/gameplay/HintShake.h"
#include "game/gameplay/WrongGestureAnswer.h"
#include "game/input/SwipeController.h"
#include "game/screens/SettingsScreen.h"
#include "game/ui/panel/ScreenFactory.h"

namespace Trickfield {
namespace {

class WrongGestureTest : public GameplayWorld {
protected:
    const std::vector<int>& Buzzes() { return game.engine().Service<engine::Vibration>().buzzes(); }
    HintShake& Hint() { return *screen().practiceGesture.mainParent->GetComponent<HintShake>(); }
    const engine::AudioMixer::Played* LastInvalid() {
        const auto& sounds = game.Sounds();
        for (auto it = sounds.rbegin(); it != sounds.rend(); ++it) {
            if (it->clip == "Invalid_sound") {
                return &*it;
            }
        }
        return nullptr;
    }
};

TEST_F(WrongGestureTest, PracticeShakesTheHintPlaysSoftlyBuzzesAndMovesNothingOn) {
    Practice(TrickType::Ombry_No_Hand);
    ASSERT_EQ(SwipeController::expectedInput, InputAction::swipeUp);
    const std::size_t soundsBefore = SoundCount();
    const glm::vec3 rest = screen().practiceGesture.mainParent->transform().localPosition;

    game.Swipe(InputAction::swipeLeft);
    EXPECT_TRUE(Hint().isShaking());
    EXPECT_EQ(Count(SoundsSince(soundsBefore), "Invalid_sound"), 1);
    ASSERT_NE(LastInvalid(), nullptr);
    const engine::AudioChannel& effects = *screen().audioManager->oneShotAudios;
    EXPECT_EQ(LastInvalid()->channel, effects.gameObject().name());
    EXPECT_NEAR(LastInvalid()->volume, WrongGestureAnswer::kSoftness * effects.volume, 1e-4f);
    EXPECT_EQ(Buzzes(), std::vector<int>{Buzzer::kWrongGesture});

    // Still waiting for the same swipe, and the shake settles where the hint stood.
    EXPECT_EQ(SwipeController::expectedInput, InputAction::swipeUp);
    EXPECT_TRUE(game.ShowsText("Swipe up to start"));
    float widest = 0.0f;
    for (int frame = 0; frame < 10; ++frame) {
        game.Frames(1);
        widest = std::max(
            widest,
            std::abs(screen().practiceGesture.mainParent->transform().localPosition.x - rest.x));
    }
    EXPECT_GT(widest, 10.0f);  // a shake the eye catches
    game.Seconds(0.5);
    EXPECT_FALSE(Hint().isShaking());
    EXPECT_EQ(screen().practiceGesture.mainParent->transform().localPosition, rest);
    EXPECT_TRUE(game.ShowsText("Swipe up to start"));

    // The right swipe is not answered as wrong.
    const std::size_t beforeRight = SoundCount();
    Give(InputAction::swipeUp);
    EXPECT_EQ(Count(SoundsSince(beforeRight), "Invalid_sound"), 0);
    EXPECT_EQ(Buzzes().size(), 1u);
}

TEST_F(WrongGestureTest, APerformanceFailsWithoutThePracticeAnswer) {
    Perform({TrickType::Ombry_No_Hand});
    ASSERT_TRUE(game.RunUntil([&] { return ExpectsInput(); }, 20.0));
    ASSERT_NE(SwipeController::expectedInput, InputAction::swipeLeft);
    const std::size_t soundsBefore = SoundCount();
    game.Swipe(SwipeController::expectedInput == InputAction::swipeDown ? InputAction::swipeUp
                                                                        : InputAction::swipeDown);
    EXPECT_EQ(Count(SoundsSince(soundsBefore), "Invalid_sound"), 0);
}

TEST_F(WrongGestureTest, AFallBuzzes) {
    Practice(TrickType::Arabesque);
    Give(InputAction::swipeUp);
    ASSERT_TRUE(BalanceUntil([&] { return !screen().isFailToPerform; }, 10.0));
    Give(InputAction::swipeUp);
    Give(InputAction::swipeUp);
    game.Tilt(1.0f);
    ASSERT_TRUE(game.RunUntil([&] { return screen().isFailToPerform; }, 5.0));
    EXPECT_EQ(Buzzes(), std::vector<int>{Buzzer::kFall});
}

// The settings button beside the volumes turns buzzing off, says so, and keeps the choice.
TEST_F(WrongGestureTest, TheSettingTurnsBuzzingOff) {
    EXPECT_TRUE(Buzzer::IsOn(game.engine().settings()));  // on until the player says otherwise
    ScreenFactory::Instance()->Activate<SettingsScreen>();
    game.Frames(2);
    ASSERT_TRUE(game.ShowsText("Vibration: On"));
    ASSERT_TRUE(game.Click(ConstantStorage::vibrationButton));
    game.Frames(1);
    EXPECT_TRUE(game.ShowsText("Vibration: Off"));
    EXPECT_EQ(game.engine().settings().GetInt(ConstantStorage::vibrationOn, 1), 0);

    Practice(TrickType::Ombry_No_Hand);
    const std::size_t soundsBefore = SoundCount();
    game.Swipe(InputAction::swipeLeft);
    EXPECT_EQ(Count(SoundsSince(soundsBefore), "Invalid_sound"), 1);  // still seen and heard
    EXPECT_TRUE(Buzzes().empty());

    ScreenFactory::Instance()->Activate<SettingsScreen>();
    game.Frames(2);
    EXPECT_TRUE(game.ShowsText("Vibration: Off"));  // read back from the store
    ASSERT_TRUE(game.Click(ConstantStorage::vibrationButton));
    EXPECT_TRUE(Buzzer::IsOn(game.engine().settings()));
}

}  // namespace
}  // namespace Trickfield
