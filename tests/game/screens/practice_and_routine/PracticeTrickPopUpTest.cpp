/*
 * Checks the popup that announces a newly unlocked trick: what it shows, what it hides and where
 * its two buttons lead. Announce unlocks a trick, activates the popup and fills it, in that order,
 * and the button tests start from there. ShownProbe samples state at the moment an object is
 * enabled, which lets a test check the order of two steps inside one click.
 */
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "MenuSceneFixture.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"

namespace Trickfield::testing {
namespace {

// Notes, when the object it sits on is shown, whatever the test wants to know at that moment.
class ShownProbe : public engine::Component {
public:
    // May be empty: a component can be enabled before its callback is assigned, and calling an
    // empty std::function throws.
    std::function<void()> onShown;

protected:
    void OnEnable() override {
        if (onShown) {
            onShown();
        }
    }
};

class PracticeTrickPopUpTest : public MenuSceneFixture {
protected:
    // Activation has to return the scene's own popup, because the tests go on to inspect it
    // through newTrick_.
    PracticeTrickPopUp& Announce(TrickType type) {
        trick(type).isUnlocked = true;
        PracticeTrickPopUp* popup = popups().Activate<PracticeTrickPopUp>();
        EXPECT_EQ(popup, newTrick_);
        popup->SetPopUpContent(trick(type));
        return *popup;
    }
};

TEST_F(PracticeTrickPopUpTest, ShowsTheTrickOverHiddenScreens) {
    // Shown first so that the popup has an open screen to hide.
    screens().Activate<ResultScreen>();
    PracticeTrickPopUp* popup = popups().Activate<PracticeTrickPopUp>();
    EXPECT_EQ(popup->contentText->text(), popup->val) << "the authored text, until it is filled";
    EXPECT_FALSE(result_->gameObject().activeSelf());
    EXPECT_FALSE(home_->gameObject().activeSelf());
    EXPECT_FALSE(gameplay_->gameObject().activeSelf());
    EXPECT_FALSE(manager_->mainCanvas->enabled());

    popup->SetPopUpContent(trick(TrickType::Arabesque));
    EXPECT_EQ(popup->contentText->text(), "Arabesque");
    EXPECT_EQ(popup->trickIcon->sprite->path, "Thumbnails/Arabesque");
    EXPECT_EQ(popup->unlockedTrick.trickType, TrickType::Arabesque);
}

TEST_F(PracticeTrickPopUpTest, EachFillFlipsTheRowSpacingSoTheRowIsLaidOutAgain) {
    engine::LayoutGroup& row = *newTrick_->horizontalLayoutGroup;
    ASSERT_FLOAT_EQ(row.spacing(), 0.0f);
    // Three fills tell a toggle from a sum: adding 0.1 each time would give 0.2 on the second, not
    // 0.
    for (float expected : {0.1f, 0.0f, 0.1f}) {
        Announce(TrickType::Stand_Up);
        EXPECT_FLOAT_EQ(row.spacing(), expected);
        EXPECT_TRUE(row.dirty());
        Frames(1);
        EXPECT_FALSE(row.dirty());
    }
}

TEST_F(PracticeTrickPopUpTest, PracticeNowClosesThePopupBeforeThePracticeStarts) {
    Announce(TrickType::Stand_Up);
    Frames(1);
    bool popupHiddenFirst = false;
    auto& probe = gameplay_->gameObject().AddComponent<ShownProbe>();
    // Looking after the click would find the popup closed whichever step came first, so the order
    // is captured while the gameplay is being enabled.
    probe.onShown = [&] { popupHiddenFirst = !newTrick_->gameObject().activeSelf(); };
    // Clears earlier sounds so that the front entry below belongs to this click.
    ForgetSounds();
    ASSERT_TRUE(Click("PracticeNow"));
    EXPECT_TRUE(popupHiddenFirst);
    EXPECT_EQ(OneShots().front(), ClipOf(AudioTypes::UI_button_click));
    Frames(2);
    EXPECT_TRUE(gameplay_->gameObject().activeSelf());
    EXPECT_EQ(manager_->gameState(), GameState::PractisingTrick);
    EXPECT_EQ(gameplay_->currentTrickToPractice, TrickType::Stand_Up) << "the announced trick";
    // Closed by itself, not through the factory: its entry waits to be pruned.
    EXPECT_EQ(popups().CurrentPopup(), newTrick_);
    EXPECT_TRUE(Taps().empty()) << "the popup reports nothing";
}

// The trick is still unlocked and unpractised, yet showing home from here leaves the popup closed.
TEST_F(PracticeTrickPopUpTest, TryLaterGoesHome) {
    Announce(TrickType::Stand_Up);
    ASSERT_TRUE(Click("TryLater"));
    EXPECT_FALSE(newTrick_->gameObject().activeSelf());
    EXPECT_TRUE(home_->gameObject().activeSelf());
    EXPECT_FALSE(gameplay_->gameObject().activeSelf());
}

}  // namespace
}  // namespace Trickfield::testing
