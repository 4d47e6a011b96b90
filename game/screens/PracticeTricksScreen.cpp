/*
 * Lists the catalogue's tricks and routes a tap on a row to practice or to a notice about the
 * points needed. Activation closes the other screens, takes the camera canvas and the back key,
 * then clears and refills the rows; disabling gives the canvas and the back key back. Each row's
 * tap action holds a copy of its trick and a checked reference to this screen, so it depends
 * neither on the catalogue nor on the screen still being there. The row count from the last fill
 * decides whether the down arrow may show.
 */
#include "game/screens/PracticeTricksScreen.h"

#include <cctype>
#include <string>

#include "engine/scene/Ref.h"
#include "engine/scene/Scene.h"
#include "game/analytics/AdobeAnalyticsManager.h"
#include "game/audio/AudioManager.h"
#include "game/core/ConstantStorage.h"
#include "game/core/GameManager.h"
#include "game/gameplay/GamePlayScreen.h"
#include "game/screens/HomeScreen.h"
#include "game/screens/PracticeTrickItem.h"
#include "game/screens/ScreenHelpers.h"
#include "game/ui/panel/PopupFactory.h"
#include "game/ui/panel/ScreenFactory.h"
#include "game/ui/popup/GeneralPopUp.h"

namespace Trickfield {

namespace {

constexpr std::string_view kPracticeContentId = "practice_trick";
// The down arrow needs more rows than this: with 6 it stays hidden, with 7 it can show.
constexpr int kRowsInView = 6;

std::string LowerCase(std::string_view text) {
    std::string lower(text);
    for (char& c : lower) {
        // The cast to unsigned char matters because std::tolower is undefined for negative values
        // other than EOF, which a plain char can hold for non-ASCII text.
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return lower;
}

std::string LockedText(const Trick& trick) {
    return "Earn " + std::to_string(trick.pointsToUnlock) +
           " Show points to unlock this trick. Perform routines with the tricks you've learned to "
           "earn points.";
}

// An index past the end leaves the image's present sprite alone. CreateRow relies on this to keep
// the disabled picture when there is no enabled one. The template lets the sprite lists have
// different element types.
template <typename T>
void SetSpriteAt(engine::Image* image, const std::vector<T>& sprites, std::size_t index) {
    if (image != nullptr && index < sprites.size()) {
        image->sprite = sprites[index];
    }
}

}  // namespace

void PracticeTricksScreen::Activate() {
    ScreenBase::Activate();
    ScreenFactory* screens = ScreenFactory::Instance();
    if (screens != nullptr) {
        // The factory hands back the home screen as it closes it, and the perform button below
        // asks that same object whether performing is allowed. Without a home screen the button is
        // hidden.
        homeScreen = screens->Deactivate<HomeScreen>();
        screens->Deactivate<GamePlayScreen>();
    }
    if (GameManager* manager = GameManager::GetInstance()) {
        manager->SwitchToCameraCanvas();
        manager->SetGameState(GameState::PracticeScreen);
    }
    // Activating the shown list again must not leave two back-key handlers behind.
    backKeyAndScroll_.ListenToBackKey(*this, &PracticeTricksScreen::OnBackButtonClicked);
    SetShown(performButton, homeScreen != nullptr && homeScreen->CanAllowPerform());
    AdobeAnalyticsManager::GetInstance(engine()).OnTrackStateClicked(kPracticeContentId, "");
    FillTrickPanel();
}

void PracticeTricksScreen::OnBackButtonClicked() {
    // With the locked-trick notice open, the back key closes the notice and the list stays.
    PopupFactory* popups = PopupFactory::Instance();
    // A true result means that the key press has been used up, so the list must not also leave for
    // the home screen.
    if (popups != nullptr && popups->CloseOpenPopup()) {
        return;
    }
    if (gameObject().activeSelf()) {
        if (ScreenFactory* screens = ScreenFactory::Instance()) {
            screens->Activate<HomeScreen>();
        }
    }
}

// Undoes what Activate took: the back key and the camera canvas. The screen that follows can then
// choose its own.
void PracticeTricksScreen::OnDisable() {
    backKeyAndScroll_.StopListening();
    if (GameManager* manager = GameManager::GetInstance()) {
        manager->SwitchToNormalCanvas();
    }
}

void PracticeTricksScreen::OnBackButton() {
    if (ScreenFactory* screens = ScreenFactory::Instance()) {
        screens->Activate<HomeScreen>();
    }
}

void PracticeTricksScreen::OnUpArrow() {
    BackKeyAndScroll::ScrollBy(practiceScroll, BackKeyAndScroll::kArrowStep);
}

void PracticeTricksScreen::OnDownArrow() {
    BackKeyAndScroll::ScrollBy(practiceScroll, -BackKeyAndScroll::kArrowStep);
}

void PracticeTricksScreen::OnScrollValueChanged() {
    if (practiceScroll == nullptr) {
        return;
    }
    // The position runs from 1 at the top to 0 at the bottom, and the 0.05 margins let an arrow
    // vanish just before the very end. At 0.97 the up arrow is hidden and the down arrow shows if
    // there are enough rows; at 0.5 the up arrow shows too.
    const float v = practiceScroll->verticalNormalizedPosition();
    SetShown(upArrow, v < 0.95f);
    SetShown(downArrow, v > 0.05f && rowCount_ > kRowsInView);
}

void PracticeTricksScreen::SendTrickTapAnalytics(std::string_view trickName, int trickId) {
    // A trick named "spin" with id 3 is reported as "practice_spin_3". The row handlers lower the
    // name's case before passing it in.
    AdobeAnalyticsManager::GetInstance(engine()).OnTrackActionClicked(
        kPracticeContentId, "practice_" + std::string(trickName) + "_" + std::to_string(trickId));
}

void PracticeTricksScreen::FillTrickPanel() {
    GameManager* manager = GameManager::GetInstance();
    if (contentParent == nullptr || manager == nullptr) {
        log().Error("Practice list '" + gameObject().name() +
                    "' cannot fill its rows: no row parent or no game manager");
        return;
    }
    BackKeyAndScroll::ScrollToTop(
        contentParent->gameObject().GetComponentInParent<engine::ScrollView>());
    // Old rows go first, since this runs on every activation and would otherwise add a second set
    // below the first.
    manager->ClearAllChildren(*contentParent);
    rowCount_ = 0;
    const std::vector<Trick>& tricks = manager->availableTricks.trick;
    for (std::size_t i = 0; i < tricks.size(); ++i) {
        // The position in the catalogue goes along because CreateRow uses it to find the trick's
        // pictures, so the thumbnail lists must follow catalogue order.
        if (CreateRow(tricks[i], i) != nullptr) {
            ++rowCount_;
        }
    }
    // The list has just been sent to its top, so there is nothing above to scroll to.
    SetShown(upArrow, false);
    SetShown(downArrow, rowCount_ > kRowsInView);
}

// Builds a row in its locked look, then restyles it if the trick is unlocked. It uses the game
// manager without a check, so it may only be called once FillTrickPanel has found one. A null
// result means that the row is not counted.
PracticeTrickItem* PracticeTricksScreen::CreateRow(const Trick& trick, std::size_t index) {
    GameManager& manager = *GameManager::GetInstance();
    engine::SceneObject& root = trickTemplate.Instantiate(gameObject().scene(), contentParent);
    root.SetName(std::string(ToString(trick.trickType)));
    auto* row = root.GetComponent<PracticeTrickItem>();
    if (row == nullptr) {
        log().Error("The practice row template has no PracticeTrickItem");
        return nullptr;
    }
    if (row->trickName != nullptr) {
        row->trickName->SetText(trick.name);
    }
    // Set for locked and unlocked rows alike; an unlocked one replaces it further down if an
    // enabled picture exists at this index.
    SetSpriteAt(row->icon, manager.allTrickDisabledThumbnails, index);
    if (row->practiceProgressBar != nullptr) {
        row->practiceProgressBar->SetMaxValue(trick.totalDuration);
        row->practiceProgressBar->SetValue(trick.PracticeProgress());
    }
    // Read once and captured by the tap action too, so a row behaves as it looks even if the
    // trick's state changes before the next fill.
    const bool unlocked = trick.isUnlocked;
    if (unlocked) {
        SetShown(row->badge, trick.isReadyToPerform);
        SetShown(row->lockIcon, false);
        if (row->mainBg != nullptr) {
            row->mainBg->sprite = enabledMainBgImage;
        }
        if (row->trickName != nullptr) {
            row->trickName->color = enabledtextClour;
        }
        if (row->frame != nullptr) {
            row->frame->sprite = enabledFrame;
        }
        SetSpriteAt(row->icon, manager.allTrickThumbnails, index);
        SetShown(row->trickProgress, true);
    }
    if (row->trickButton != nullptr) {
        // The row keeps its own copy: the catalogue may be rebuilt while the row still exists.
        row->trickButton->onClick.AddListener(
            [self = engine::Ref<PracticeTricksScreen>(this), trick, unlocked] {
                // The reference tests false once the screen is gone, and the tap then does
                // nothing.
                if (!self) {
                    return;
                }
                if (unlocked) {
                    self->OnUnlockedRowTapped(trick);
                } else {
                    self->OnLockedRowTapped(trick);
                }
            });
    }
    return row;
}

void PracticeTricksScreen::OnUnlockedRowTapped(const Trick& trick) {
    SendTrickTapAnalytics(LowerCase(trick.name), static_cast<int>(trick.trickType));
    PlayButtonClick();
    ScreenFactory* screens = ScreenFactory::Instance();
    if (screens == nullptr) {
        return;
    }
    // Gameplay is activated first and told which trick to practise afterwards; if the factory has
    // no such screen, the tap ends here.
    if (GamePlayScreen* gameplay = screens->Activate<GamePlayScreen>()) {
        gameplay->PracticeTrick(trick.trickType);
    }
}

void PracticeTricksScreen::OnLockedRowTapped(const Trick& trick) {
    SendTrickTapAnalytics(LowerCase(trick.name), static_cast<int>(trick.trickType));
    PlayButtonClick();
    PopupFactory* popups = PopupFactory::Instance();
    if (popups == nullptr) {
        return;
    }
    if (GeneralPopUp* popup = popups->Activate<GeneralPopUp>()) {
        // The callback activates the list again, which rebuilds its rows and sends it back to the
        // top. It checks its reference first because the notice may outlive the screen.
        popup->SetPopUpContent(std::string(ConstantStorage::trickLockedTitle), LockedText(trick),
                               false, [self = engine::Ref<PracticeTricksScreen>(this)] {
                                   if (self) {
                                       self->Activate();
                                   }
                               });
    }
}

}  // namespace Trickfield
