#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/scene/SceneObject.h"
#include "engine/store/SettingsStore.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UIRect.h"
#include "game/core/ConstantStorage.h"
#include "game/core/GameManager.h"
#include "game/input/SwipeController.h"
#include "game/screens/OpenHyperlinks.h"
#include "game/screens/PracticeTricksScreen.h"
#include "game/screens/PrivacyPolicyHyperlinks.h"
#include "game/screens/SettingsScreen.h"
#include "game/ui/panel/PopupFactory.h"
#include "game/ui/panel/ScreenFactory.h"
#include "game/ui/popup/GeneralPopUp.h"
#include "harness/GameHarness.h"
#include "harness/SceneActions.h"

namespace Trickfield {
namespace {

constexpr glm::vec2 kScreen{1080.0f, 1920.0f};

// The real main scene with a finger on it: every click here is a tap through the pointer
// dispatch, at the place the player sees the button.
class PointerOnMainSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        game_.Frames(1);
        ASSERT_TRUE(game_.Click("SkipButton")) << game_.clickProblem();
    }

    void Click(std::string_view name) {
        ASSERT_TRUE(game_.Click(name)) << game_.clickProblem();
        game_.Frames(1);
    }
    glm::vec2 CentreOf(std::string_view name) {
        engine::SceneObject* object = game_.FindActive(name);
        if (object == nullptr) {
            ADD_FAILURE() << name << " is not active";
            return {-1.0f, -1.0f};
        }
        const engine::UIRect rect = engine::UIRect::OnScreen(*object, kScreen);
        return (rect.min + rect.max) * 0.5f;
    }
    bool PopupShown() {
        GeneralPopUp* popup = PopupFactory::Instance()->GetPanel<GeneralPopUp>();
        return popup != nullptr && popup->gameObject().activeSelf();
    }
    std::size_t TapsSent() {
        return SentOf(game_.analytics(), AnalyticsRecorder::Kind::Action).size();
    }
    bool Logged(const std::string& text) {
        const auto& lines = game_.logLines();
        return std::find(lines.begin(), lines.end(), text) != lines.end();
    }

    GameHarness game_;
};

TEST_F(PointerOnMainSceneTest, AButtonUnderAnOpenPopupTakesNoTapThePopupsOwnButtonDoes) {
    Click(ConstantStorage::practiceBtn);
    Click("Stand_Up");  // locked: the popup explains how to unlock it
    ASSERT_TRUE(PopupShown());

    EXPECT_FALSE(game_.Click(ConstantStorage::backButton));
    EXPECT_NE(game_.clickProblem().find("is covered"), std::string::npos) << game_.clickProblem();
    EXPECT_NE(game_.clickProblem().find("GeneralPopUp"), std::string::npos) << game_.clickProblem();
    // A finger tapping there anyway reaches the popup's backdrop, not the list.
    const std::size_t taps = TapsSent();
    game_.player().TapAt(CentreOf(ConstantStorage::backButton));
    game_.player().TapAt(CentreOf("Ombry_No_Hand"));
    game_.Frames(1);
    EXPECT_TRUE(PopupShown());
    EXPECT_TRUE(game_.IsActive("PracticeTricksScreen"));
    EXPECT_EQ(game_.gameManager().gameState(), GameState::Pause);
    EXPECT_EQ(TapsSent(), taps);

    Click("okayButton");
    EXPECT_FALSE(PopupShown());
    Click(ConstantStorage::backButton);
    EXPECT_TRUE(game_.IsActive("HomeScreen"));
}

TEST_F(PointerOnMainSceneTest, AFullScreenOverlayBlocksTheScreenBeneath) {
    game_.Back();  // the exit question over the home screen
    ASSERT_TRUE(game_.IsActive("exitPopUp"));
    EXPECT_FALSE(game_.Click(ConstantStorage::practiceBtn));
    EXPECT_NE(game_.clickProblem().find("exitPopUp"), std::string::npos) << game_.clickProblem();
    Click("ExitCancelButton");

    Click(ConstantStorage::settingsBtn);
    Click(ConstantStorage::privacyPolicy);
    EXPECT_FALSE(game_.Click(ConstantStorage::termsOfUse));
    EXPECT_NE(game_.clickProblem().find("privacyPolicy"), std::string::npos)
        << game_.clickProblem();
}

TEST_F(PointerOnMainSceneTest, DraggingAVolumeSliderMovesItAndStoresTheVolume) {
    Click(ConstantStorage::settingsBtn);
    SettingsScreen* settings = ScreenFactory::Instance()->GetPanel<SettingsScreen>();
    ASSERT_NE(settings, nullptr);
    engine::Slider& music = *settings->musicVolumeSlider;
    ASSERT_FLOAT_EQ(music.value(), 0.5f);

    const engine::UIRect bar = engine::UIRect::OnScreen(music.gameObject(), kScreen);
    const float y = (bar.min.y + bar.max.y) * 0.5f;
    const auto at = [&](float share) { return bar.min.x + share * bar.size().x; };
    game_.player().Drag({at(0.5f), y}, {at(0.2f), y});
    EXPECT_NEAR(music.value(), 0.2f, 1e-4f);
    game_.Frames(1);
    EXPECT_FLOAT_EQ(game_.services().settings().GetFloat(ConstantStorage::musicVolume),
                    music.value());

    // Past the end of the bar the handle stays at the end; a drag off the bar keeps following.
    engine::Slider& sound = *settings->soundVolumeSlider;
    const engine::UIRect soundBar = engine::UIRect::OnScreen(sound.gameObject(), kScreen);
    const float soundY = (soundBar.min.y + soundBar.max.y) * 0.5f;
    game_.player().Drag({soundBar.max.x - 10.0f, soundY},
                        {soundBar.min.x - 100.0f, soundY + 150.0f});
    EXPECT_FLOAT_EQ(sound.value(), 0.0f);
    game_.Frames(1);
    EXPECT_FLOAT_EQ(game_.services().settings().GetFloat(ConstantStorage::soundVolume), 0.0f);
}

TEST_F(PointerOnMainSceneTest, DraggingThePracticeListScrollsItWithoutTappingTheRowItHeld) {
    Click(ConstantStorage::practiceBtn);
    engine::ScrollView& list =
        *ScreenFactory::Instance()->GetPanel<PracticeTricksScreen>()->practiceScroll;
    ASSERT_FLOAT_EQ(list.verticalNormalizedPosition(), 1.0f);
    // The last row lies below the list's view: no finger can reach it yet.
    EXPECT_FALSE(game_.Click("Flaming_Hoop"));
    EXPECT_NE(game_.clickProblem().find("off screen"), std::string::npos) << game_.clickProblem();

    // The held row moves with the finger, so the finger comes up on the row it went down on.
    const std::size_t taps = TapsSent();
    const glm::vec2 from = CentreOf("Side_Hang_and_Wave");
    game_.player().Drag(from, from + glm::vec2(0.0f, 400.0f));
    game_.Seconds(2.0);  // the glide comes to rest
    EXPECT_LT(list.verticalNormalizedPosition(), 1.0f);
    EXPECT_TRUE(game_.IsActive("PracticeTricksScreen"));
    EXPECT_EQ(game_.gameManager().gameState(), GameState::PracticeScreen);
    EXPECT_EQ(TapsSent(), taps) << "no row was tapped";
    EXPECT_TRUE(game_.IsActive(ConstantStorage::upArrow)) << "the list's arrows follow it";

    // Scrolled to the bottom, the last row takes a tap.
    ASSERT_EQ(game_.player().Scroll(list, 3000.0f), std::nullopt);
    EXPECT_FLOAT_EQ(list.verticalNormalizedPosition(), 0.0f);
    Click("Flaming_Hoop");
    EXPECT_TRUE(PopupShown());
    EXPECT_TRUE(game_.ShowsText(ConstantStorage::trickLockedTitle));
}

TEST_F(PointerOnMainSceneTest, ASwipeStartingOnTheHudExitButtonIsAGestureNotAClick) {
    Click(ConstantStorage::practiceBtn);
    Click("Ombry_No_Hand");
    // Past the start, the trick's first step: the HUD is up.
    ASSERT_TRUE(
        game_.RunUntil([] { return SwipeController::expectedInput == InputAction::swipeUp; }, 5.0));
    game_.DoExpected();
    ASSERT_TRUE(game_.RunUntil(
        [&] {
            return SwipeController::expectedInput == InputAction::swipeUp &&
                   game_.IsActive(ConstantStorage::closeButton);
        },
        10.0));

    const glm::vec2 exit = CentreOf(ConstantStorage::closeButton);
    // Out to the left and back: the finger comes up on the button it went down on.
    std::vector<glm::vec2> path =
        game_.gestures().SwipePath(exit, exit - glm::vec2(400.0f, 0.0f), 3000.0f);
    const std::vector<glm::vec2> back =
        game_.gestures().SwipePath(exit - glm::vec2(400.0f, 0.0f), exit, 3000.0f);
    path.insert(path.end(), back.begin(), back.end());
    game_.gestures().Drag(path);
    game_.Frames(1);
    EXPECT_FALSE(PopupShown()) << "the exit button was not pressed";
    EXPECT_EQ(game_.gameManager().gameState(), GameState::PractisingTrick);
    EXPECT_TRUE(Logged("raising an event : swipeLeft")) << "the recogniser had the swipe";

    // A tap on it is a click.
    Click(ConstantStorage::closeButton);
    EXPECT_TRUE(PopupShown());
}

TEST_F(PointerOnMainSceneTest, ATapMeantAsTheTricksTapInputIsStillRecognised) {
    Click(ConstantStorage::practiceBtn);
    Click("Side_Hang_and_Wave");  // swipe up to start, swipe up, swipe left, tap, swipe right
    for (int step = 0; step < 10 && SwipeController::expectedInput != InputAction::tap; ++step) {
        ASSERT_TRUE(game_.RunUntil(
            [] { return SwipeController::expectedInput != InputAction::none; }, 10.0));
        if (SwipeController::expectedInput != InputAction::tap) {
            game_.DoExpected();
        }
    }
    ASSERT_EQ(SwipeController::expectedInput, InputAction::tap);
    game_.Tap();
    EXPECT_TRUE(Logged("raising an event : tap"));
    EXPECT_TRUE(game_.RunUntil(
        [] { return SwipeController::expectedInput == InputAction::swipeRight; }, 10.0))
        << "the flow took the tap and moved on";
}

TEST_F(PointerOnMainSceneTest, ATapOnThePrivacyPolicysLinkOpensTheSectionItNames) {
    Click(ConstantStorage::settingsBtn);
    Click(ConstantStorage::privacyPolicy);
    SettingsScreen& settings = *ScreenFactory::Instance()->GetPanel<SettingsScreen>();
    auto* jump = settings.privacyPolicy->gameObject().GetComponent<PrivacyPolicyHyperlinks>();
    ASSERT_NE(jump, nullptr);
    const auto* label = jump->californiaLink->gameObject().GetComponent<engine::TextLabel>();
    ASSERT_FALSE(label->links().empty());
    ASSERT_LT(jump->californiaLinkPos, 1.0f);
    ASSERT_FLOAT_EQ(settings.privacyPolicyScroll->verticalNormalizedPosition(), 1.0f);

    const engine::TextLink& link = label->links().front();
    const engine::UIRect box =
        label->characterBoxes()[static_cast<std::size_t>(link.firstCharacter)];
    game_.player().TapAt(label->ScreenRect().min + (box.min + box.max) * 0.5f);
    EXPECT_FLOAT_EQ(settings.privacyPolicyScroll->verticalNormalizedPosition(),
                    jump->californiaLinkPos);

    // Closed, the notice's link is out of reach: the same tap lands on the settings screen.
    Click("CloseNoticeButton");
    settings.privacyPolicyScroll->SetVerticalNormalizedPosition(1.0f);
    game_.player().TapAt(label->ScreenRect().min + (box.min + box.max) * 0.5f);
    EXPECT_FLOAT_EQ(settings.privacyPolicyScroll->verticalNormalizedPosition(), 1.0f);
}

}  // namespace
}  // namespace Trickfield
