/*
 * Builds a routine by filling slots from a list of the tricks that are ready to perform. The
 * routine is held twice: routienList serves the neighbour rule, the completeness test and the
 * performance, while each slot's own trick tells whether that slot is free, so both must change
 * together. A dropped item goes to the first free slot, wherever it was let go, unless the same
 * trick would then stand next to itself. Drops and removals end by updating the okay button, and
 * the ready button hands the list to gameplay in slot order.
 */
#include "game/screens/RoutienScreen.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/scene/Ref.h"
#include "engine/ui/Image.h"
#include "game/analytics/AdobeAnalyticsManager.h"
#include "game/audio/AudioManager.h"
#include "game/core/ConstantStorage.h"
#include "game/core/GameManager.h"
#include "game/gameplay/GamePlayScreen.h"
#include "game/screens/DragAndDropItem.h"
#include "game/screens/DragToRemoveSelection.h"
#include "game/screens/HomeScreen.h"
#include "game/screens/PracticeTricksScreen.h"
#include "game/screens/ScreenHelpers.h"
#include "game/ui/panel/ScreenFactory.h"

namespace Trickfield {

namespace {

constexpr std::string_view kRoutineContentId = "selectroutine";
constexpr double kHintReturnSeconds = 3.0;
// Scrolling arrows need more items than this: 4 items show none, 5 can.
constexpr int kItemsInView = 4;

// Stays silent when the game manager or its audio manager is absent.
void Play(AudioTypes sound) {
    GameManager* manager = GameManager::GetInstance();
    if (manager != nullptr && manager->audioManager != nullptr) {
        manager->audioManager->PlayOnshotAudios(sound);
    }
}

}  // namespace

void RoutienScreen::Activate() {
    ScreenBase::Activate();
    if (ScreenFactory* screens = ScreenFactory::Instance()) {
        screens->Deactivate<HomeScreen>();
        screens->Deactivate<PracticeTricksScreen>();
    }
    if (GameManager* manager = GameManager::GetInstance()) {
        // Must follow the closing of the practice list, which switches to the normal canvas when
        // it is disabled and would undo this choice.
        manager->SwitchToCameraCanvas();
    }
    AdobeAnalyticsManager::GetInstance(engine()).OnTrackStateClicked(kRoutineContentId, "");
    // Each activation starts an empty routine; choices from an earlier visit are not kept.
    Reset();
    // A refusal shown as the screen was left had its reset cancelled; an empty routine starts
    // with the resting hint.
    ResetMessageText();
    FillTrickPanel();
    // Activating the shown builder again must not leave two back-key handlers behind.
    backKeyAndScroll_.ListenToBackKey(*this, &RoutienScreen::OnBackButtonClicked);
}

void RoutienScreen::OnBackButtonClicked() {
    if (gameObject().activeSelf()) {
        if (ScreenFactory* screens = ScreenFactory::Instance()) {
            screens->Activate<HomeScreen>();
        }
    }
}

void RoutienScreen::OnDisable() {
    // The delayed call captures this screen, so it is dropped before the screen goes out of use.
    CancelScheduled(resetMessageCall);
    backKeyAndScroll_.StopListening();
    if (GameManager* manager = GameManager::GetInstance()) {
        manager->SwitchToNormalCanvas();
    }
}

void RoutienScreen::OnReadyButton() {
    ScreenFactory* screens = ScreenFactory::Instance();
    // Tested here as well as for the button's visibility, so gameplay never receives a routine
    // with a gap in it.
    if (!IsRoutineComplete() || screens == nullptr) {
        return;
    }
    if (GamePlayScreen* gameplay = screens->Activate<GamePlayScreen>()) {
        // Gameplay gets a copy in slot order, so a later reset of this screen does not alter the
        // routine passed in.
        gameplay->PerformTrick(std::vector<TrickType>(routienList.begin(), routienList.end()),
                               GameState::PerformingTrick);
    }
    AdobeAnalyticsManager::GetInstance(engine()).OnTrackActionClicked(kRoutineContentId,
                                                                      "routine_chosen");
}

void RoutienScreen::OnBackButton() {
    if (ScreenFactory* screens = ScreenFactory::Instance()) {
        screens->Activate<HomeScreen>();
    }
}

void RoutienScreen::OnUpArrow() {
    BackKeyAndScroll::ScrollBy(routienScroll, BackKeyAndScroll::kArrowStep);
}

void RoutienScreen::OnDownArrow() {
    BackKeyAndScroll::ScrollBy(routienScroll, -BackKeyAndScroll::kArrowStep);
}

void RoutienScreen::OnScrollValueChanged() {
    if (routienScroll == nullptr) {
        return;
    }
    // The position is 1 at the top and 0 at the bottom. At 0.5 both arrows show if the list is
    // long enough; at 1 only the down arrow does.
    const float v = routienScroll->verticalNormalizedPosition();
    const bool scrollable = itemCount_ > kItemsInView;
    SetShown(upArrow, v < 0.95f && scrollable);
    SetShown(downArrow, v > 0.05f && scrollable);
}

// Slots are found by their place among the parent's children, so the child order is the routine's
// order. The result is null when the parent, the child or its component is missing, and callers
// have to check for that.
DragToRemoveSelection* RoutienScreen::SlotAt(std::size_t index) const {
    if (routienContentParent == nullptr || index >= routienContentParent->childCount()) {
        return nullptr;
    }
    return routienContentParent->GetChild(index)
        ->gameObject()
        .GetComponent<DragToRemoveSelection>();
}

// Empties the slot's look, its own trick and the matching routienList entry in one step. The index
// is not checked here and must be below slotCount. Labels count from 1, so index 0 reads "Trick
// 1".
void RoutienScreen::ShowSlotEmpty(DragToRemoveSelection& slot, std::size_t index) {
    if (slot.trickText != nullptr) {
        slot.trickText->SetText("Trick " + std::to_string(index + 1));
        slot.trickText->color = emptySlotColor;
    }
    if (slot.trickBase != nullptr) {
        slot.trickBase->sprite = disabledSprite;
    }
    slot.trick = TrickType::none;
    routienList[index] = TrickType::none;
}

void RoutienScreen::Reset() {
    if (tricksContentParent != nullptr) {
        BackKeyAndScroll::ScrollToTop(
            tricksContentParent->gameObject().GetComponentInParent<engine::ScrollView>());
    }
    // Hidden at once, since the loop below leaves the routine with no trick in it.
    SetShown(okayButton, false);
    for (std::size_t i = 0; i < slotCount; ++i) {
        // Cleared even where the slot object is missing. Such an entry can never be filled,
        // because OnItemDrop passes over missing slots, so the routine stays incomplete.
        routienList[i] = TrickType::none;
        if (DragToRemoveSelection* slot = SlotAt(i)) {
            ShowSlotEmpty(*slot, i);
        } else {
            log().Error("Routine builder '" + gameObject().name() + "' has no slot " +
                        std::to_string(i + 1));
        }
    }
}

void RoutienScreen::FillTrickPanel() {
    GameManager* manager = GameManager::GetInstance();
    if (tricksContentParent == nullptr || manager == nullptr) {
        log().Error("Routine builder '" + gameObject().name() +
                    "' cannot fill its trick list: no item parent or no game manager");
        return;
    }
    manager->ClearAllChildren(*tricksContentParent);
    itemCount_ = 0;
    for (const Trick& trick : manager->availableTricks.trick) {
        // Tricks not yet ready are left out altogether instead of being shown as locked, so
        // itemCount_ can be smaller than the catalogue.
        if (!trick.isReadyToPerform) {
            continue;
        }
        engine::SceneObject& item =
            trickTemplate.Instantiate(gameObject().scene(), tricksContentParent);
        item.SetName(std::string(ToString(trick.trickType)));
        if (auto* label = item.GetComponentInChildren<engine::TextLabel>(true)) {
            label->SetText(trick.name);
        }
        if (auto* drag = item.GetComponent<DragAndDropItem>()) {
            // OnItemDrop reads the trick back from this component, and the pointer lets the item
            // reach this screen. An item without the component is reported but still counted.
            drag->trick = trick.trickType;
            drag->routienScreen = this;
        } else {
            log().Error("The routine trick template has no DragAndDropItem");
        }
        ++itemCount_;
    }
    const bool scrollable = itemCount_ > kItemsInView;
    SetShown(upArrow, scrollable);
    SetShown(downArrow, scrollable);
}

// Tells whether the trick already stands directly before or after the slot. With A, empty, A in
// the slots, another A is refused in the middle and B is accepted. The first and last slots have a
// single neighbour to compare, and the bounds tests keep the reads inside the list.
bool RoutienScreen::IsRefusedAt(std::size_t slot, TrickType trick) const {
    const bool sameBefore = slot > 0 && routienList[slot - 1] == trick;
    const bool sameAfter = slot + 1 < slotCount && routienList[slot + 1] == trick;
    return sameBefore || sameAfter;
}

bool RoutienScreen::IsRoutineComplete() const {
    return std::none_of(routienList.begin(), routienList.end(),
                        [](TrickType t) { return t == TrickType::none; });
}

void RoutienScreen::UpdateOkayButton() {
    SetShown(okayButton, IsRoutineComplete());
}

void RoutienScreen::OnItemDrop(engine::Transform& item) {
    auto* drag = item.gameObject().GetComponent<DragAndDropItem>();
    if (drag == nullptr) {
        log().Error("'" + item.gameObject().name() + "' is not a routine trick item");
        return;
    }
    const TrickType t = drag->trick;
    for (std::size_t s = 0; s < slotCount; ++s) {
        DragToRemoveSelection* slot = SlotAt(s);
        // Occupied and missing slots are passed over, so a drop never replaces a trick. With no
        // free slot the loop ends without changing anything.
        if (slot == nullptr || slot->trick != TrickType::none) {
            continue;
        }
        // A refusal ends the search and does not try later slots. With A in the first slot and the
        // rest empty, a second A is refused at the second slot, although the third would have no A
        // beside it.
        if (IsRefusedAt(s, t)) {
            if (dragMessageText != nullptr) {
                dragMessageText->SetText(std::string(ConstantStorage::dragFailMessage));
            }
            Play(AudioTypes::Invalid_sound);
            // The refusal text gives way to the resting hint after three seconds. The handle is
            // kept so that a new drag or leaving the screen can cancel the call.
            Schedule(resetMessageCall, kHintReturnSeconds, [this] { ResetMessageText(); });
            break;
        }
        AdobeAnalyticsManager::GetInstance(engine()).OnTrackActionClicked(
            kRoutineContentId, "trick_" + std::to_string(static_cast<int>(t)));
        if (slot->trickText != nullptr) {
            // The slot copies its text and picture from the dropped item, so no lookup in the
            // catalogue is needed. A missing label gives an empty text and a missing image an
            // empty sprite.
            const auto* label = item.gameObject().GetComponentInChildren<engine::TextLabel>(true);
            slot->trickText->SetText(label != nullptr ? label->text() : std::string());
            slot->trickText->color = occupiedColor;
        }
        if (slot->trickBase != nullptr) {
            const auto* image = item.gameObject().GetComponent<engine::Image>();
            slot->trickBase->sprite = image != nullptr ? image->sprite : nullptr;
        }
        // Both records are written before UpdateOkayButton runs, as it looks only at routienList
        // while the next drop looks at the slot.
        slot->trick = t;
        routienList[s] = t;
        Play(AudioTypes::Drop);
        break;
    }
    UpdateOkayButton();
}

void RoutienScreen::OnItemRemoved(engine::Transform& slotTransform) {
    auto* slot = slotTransform.gameObject().GetComponent<DragToRemoveSelection>();
    // The place among the siblings is the slot's index, the same rule SlotAt uses, so reordering
    // the slots would break the link to routienList.
    const std::size_t index = slotTransform.GetSiblingIndex();
    if (slot == nullptr || index >= slotCount) {
        log().Error("'" + slotTransform.gameObject().name() + "' is not a routine slot");
        return;
    }
    // The later tricks do not move up. Removing B from A, B, C leaves a gap in the middle that the
    // next drop fills, which is why IsRefusedAt also looks at the slot after.
    ShowSlotEmpty(*slot, index);
    UpdateOkayButton();
}

// Cancels the pending reset before restoring the hint, so a timer from an earlier refusal cannot
// fire during this drag and cut short a newer message.
void RoutienScreen::OnDragBegin() {
    CancelScheduled(resetMessageCall);
    ResetMessageText();
}

void RoutienScreen::ResetMessageText() {
    if (dragMessageText != nullptr) {
        dragMessageText->SetText(std::string(ConstantStorage::dragAndropMessage));
    }
}

}  // namespace Trickfield
