/*
 * Shows how far the player's points have come towards the next trick and which tricks are
 * unlocked. Awake writes the point thresholds on the cards; Activate then unlocks what the points
 * now cover, sets the bar and repaints the cards. SetProgressBar must run before
 * SetLockAndUnlockImage, because it clears isUnlockSet when it unlocks something, and that flag
 * decides whether the cards are repainted. OnDisable undoes the canvas switch and stops the
 * back-key listening.
 */
#include "game/screens/AllTricksStatusScreen.h"

#include <string>
#include <vector>

#include "engine/scene/Ref.h"
#include "engine/services/Services.h"
#include "engine/store/SettingsStore.h"
#include "engine/ui/Image.h"
#include "game/core/ConstantStorage.h"
#include "game/core/GameManager.h"
#include "game/core/Trick.h"
#include "game/screens/HomeScreen.h"
#include "game/ui/panel/ScreenFactory.h"

namespace Trickfield {

namespace {

constexpr std::string_view kAllUnlockedText = "All tricks are unlocked";

engine::Transform* CardAt(engine::Transform* parent, std::size_t index) {
    if (parent == nullptr || index >= parent->childCount()) {
        return nullptr;
    }
    return parent->GetChild(index);
}

template <typename T>
T* PartOf(const engine::Transform& card, std::string_view childName) {
    const engine::Transform* child = card.Find(childName);
    return child != nullptr ? child->gameObject().GetComponent<T>() : nullptr;
}

}  // namespace

// Linear mapping, with each maximum passed before its minimum. 150 points between thresholds 100
// and 200, with slider positions 20 and 30, give 10 * 50 / 100 + 20 = 25. The old range must not
// be empty, as its width is the divisor.
float AllTricksStatusScreen::ConvertRange(float OldMax, float OldMin, float NewMax, float NewMin,
                                          float OldValue) {
    return (NewMax - NewMin) * (OldValue - OldMin) / (OldMax - OldMin) + NewMin;
}

void AllTricksStatusScreen::Awake() {
    SetUnlockPoints();
}

void AllTricksStatusScreen::SetUnlockPoints() {
    GameManager* manager = GameManager::GetInstance();
    if (manager == nullptr) {
        return;
    }
    const std::vector<Trick>& tricks = manager->availableTricks.trick;
    for (std::size_t i = 0; i < tricks.size(); ++i) {
        // Cards are matched to tricks by position, so the children of contentParent must stand in
        // catalogue order. A missing card is logged and skipped, and the remaining tricks are
        // still handled.
        engine::Transform* card = CardAt(contentParent, i);
        if (card == nullptr) {
            log().Error("Progress screen has no card for trick " + tricks[i].name);
            continue;
        }
        const engine::Transform* title = card->Find("ValueTitle");
        auto* label = title != nullptr
                          ? title->gameObject().GetComponentInChildren<engine::TextLabel>(true)
                          : nullptr;
        if (label != nullptr) {
            label->SetText(std::to_string(tricks[i].pointsToUnlock));
        }
    }
}

void AllTricksStatusScreen::Activate() {
    ScreenBase::Activate();
    if (ScreenFactory* screens = ScreenFactory::Instance()) {
        screens->Deactivate<HomeScreen>();
    }
    if (GameManager* manager = GameManager::GetInstance()) {
        manager->SwitchToCameraCanvas();
    }
    SetProgressBar();
    SetLockAndUnlockImage();
    // Activating the shown screen again must not leave two back-key handlers behind.
    backKeyAndScroll_.ListenToBackKey(*this, &AllTricksStatusScreen::OnBackButtonClicked);
}

void AllTricksStatusScreen::OnBackButtonClicked() {
    if (gameObject().activeSelf()) {
        if (ScreenFactory* screens = ScreenFactory::Instance()) {
            screens->Activate<HomeScreen>();
        }
    }
}

void AllTricksStatusScreen::OnDisable() {
    // Hides the notice so that an unlock message does not carry over to the next time the screen
    // is shown; SetProgressBar turns it on again when there is a reason.
    if (notifficationDescription != nullptr) {
        notifficationDescription->SetActive(false);
    }
    backKeyAndScroll_.StopListening();
    if (GameManager* manager = GameManager::GetInstance()) {
        manager->SwitchToNormalCanvas();
    }
}

void AllTricksStatusScreen::OnBackButton() {
    if (ScreenFactory* screens = ScreenFactory::Instance()) {
        screens->Activate<HomeScreen>();
    }
}

engine::TextLabel* AllTricksStatusScreen::NoticeLabel() const {
    return notifficationDescription != nullptr
               ? notifficationDescription->GetComponentInChildren<engine::TextLabel>(true)
               : nullptr;
}

void AllTricksStatusScreen::SetProgressBar() {
    GameManager* manager = GameManager::GetInstance();
    if (manager == nullptr) {
        return;
    }
    // A reference, so an unlock below changes the GameManager's own catalogue and not a copy.
    std::vector<Trick>& tricks = manager->availableTricks.trick;
    // Each pass either sets the bar or unlocks one more trick, so a sound catalogue needs at most
    // one pass per trick; the bound keeps a catalogue whose types are out of order from spinning.
    for (std::size_t pass = 0; pass <= tricks.size(); ++pass) {
        const int points = manager->totalPoints;
        const Trick* last = nullptr;
        for (const Trick& trick : tricks) {
            if (trick.isUnlocked) {
                last = &trick;
            }
        }
        if (last == nullptr) {
            log().Error("No trick of the catalogue is unlocked; nothing to measure progress from");
            return;
        }
        // The trick type serves as the index of the following trick, so types have to count from 1
        // in catalogue order: the trick at index 2 has type 3, which leads to tricks[3]. For the
        // last trick the index equals the size, which means that nothing is left to unlock.
        const auto nextIndex = static_cast<std::size_t>(static_cast<int>(last->trickType));
        if (nextIndex >= tricks.size()) {
            ShowAllUnlocked();
            return;
        }
        Trick& next = tricks[nextIndex];
        // With thresholds 0, 100, 200 and 300, 250 points and just the first trick unlocked, two
        // passes unlock the second and third tricks, and the next pass sets the bar halfway
        // between the last two. Points equal to a threshold already unlock the trick.
        if (points < next.pointsToUnlock) {
            if (progressBar != nullptr) {
                progressBar->SetValue(ConvertRange(static_cast<float>(next.pointsToUnlock),
                                                   static_cast<float>(last->pointsToUnlock),
                                                   static_cast<float>(next.positionInTheSlider),
                                                   static_cast<float>(last->positionInTheSlider),
                                                   static_cast<float>(points)));
            }
            return;
        }
        if (notifficationDescription != nullptr) {
            notifficationDescription->SetActive(true);
        }
        isUnlockSet = false;
        next.isUnlocked = true;
        services().settings().SetInt(ConstantStorage::notificationMark, 1);
    }
    log().Error("The unlock evaluation stopped: the catalogue's trick types are out of order");
}

void AllTricksStatusScreen::ShowAllUnlocked() {
    if (notifficationDescription != nullptr) {
        notifficationDescription->SetActive(true);
    }
    if (engine::TextLabel* label = NoticeLabel()) {
        label->SetText(std::string(kAllUnlockedText));
    }
    if (earnedPointsBase != nullptr) {
        // The same offset on both edges shifts the box 100 to the left of its anchors and keeps it
        // as wide as the span between them.
        earnedPointsBase->SetOffsetMin({-100.0f, 0.0f});
        earnedPointsBase->SetOffsetMax({-100.0f, 0.0f});
    }
    if (progressBar != nullptr) {
        progressBar->SetValue(progressBar->maxValue());
    }
}

void AllTricksStatusScreen::SetLockAndUnlockImage() {
    GameManager* manager = GameManager::GetInstance();
    if (manager == nullptr) {
        return;
    }
    // Written before the early return, because the points can change without a new unlock.
    if (earnedPointsText != nullptr) {
        earnedPointsText->SetText(std::to_string(manager->totalPoints));
    }
    if (isUnlockSet) {
        return;
    }
    std::size_t unlocked = 0;
    for (const Trick& trick : manager->availableTricks.trick) {
        if (!trick.isUnlocked) {
            continue;
        }
        // The card index counts unlocked tricks; it equals the catalogue index while the unlocked
        // tricks form an unbroken run from the first one. Cards beyond that count are not touched
        // and keep their look.
        const std::size_t i = unlocked++;
        engine::Transform* card = CardAt(contentParent, i);
        if (card == nullptr) {
            continue;
        }
        if (auto* background = card->gameObject().GetComponent<engine::Image>()) {
            background->sprite = unLocked;
        }
        if (auto* name = PartOf<engine::TextLabel>(*card, "NameText")) {
            name->color = enabledColor;
        }
        auto* thumbnail = PartOf<engine::Image>(*card, "Thumbnail");
        if (thumbnail != nullptr && i < manager->allTrickThumbnails.size()) {
            thumbnail->sprite = manager->allTrickThumbnails[i];
        }
        if (auto* lock = PartOf<engine::Image>(*card, "lockIcon")) {
            lock->gameObject().SetActive(false);
        }
    }
    // Scrolls to the last unlocked card, index 3 when four are unlocked; the count check keeps
    // index -1 from being asked for.
    if (scrollView != nullptr && unlocked > 0) {
        scrollView->MoveTo(static_cast<int>(unlocked) - 1);
    }
    isUnlockSet = true;
}

}  // namespace Trickfield
