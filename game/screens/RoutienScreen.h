#pragma once

#include <array>
#include <memory>
#include <string_view>

#include "engine/core/Color.h"
#include "engine/core/Event.h"
#include "engine/resources/Sprite.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/TextLabel.h"
#include "game/core/AllEnums.h"
#include "game/screens/BackKeyAndScroll.h"
#include "game/ui/panel/ScreenBase.h"

namespace Trickfield {

class DragToRemoveSelection;

// The routine builder: five slots filled in order from the tricks that are ready to perform.
// A trick never stands in two neighbouring slots. Once all five are filled the ready button
// starts the performance. Nothing of a routine survives leaving the screen.
class RoutienScreen : public ScreenBase {
public:
    static constexpr std::size_t slotCount = 5;
    // The name of the delayed call that brings the hint back after a refusal.
    static constexpr std::string_view resetMessageCall = "ResetMessageText";

    // The routine in slot order; none marks an empty slot.
    std::array<TrickType, slotCount> routienList{};

    // Holds the five slot objects; a slot's sibling index is its slot index.
    engine::Transform* routienContentParent = nullptr;
    engine::Transform* tricksContentParent = nullptr;
    // Builds one trick item: a button with a label child, an image and a DragAndDropItem.
    engine::Prefab trickTemplate;
    engine::SceneObject* okayButton = nullptr;
    engine::TextLabel* dragMessageText = nullptr;
    engine::Color emptySlotColor = engine::Color::White();
    engine::Color occupiedColor = engine::Color::White();
    std::shared_ptr<engine::Sprite> disabledSprite;
    engine::SceneObject* upArrow = nullptr;
    engine::SceneObject* downArrow = nullptr;
    engine::ScrollView* routienScroll = nullptr;

    void Activate() override;
    // Puts the item's trick into the first empty slot, unless the neighbour rule refuses it.
    void OnItemDrop(engine::Transform& item);
    // Empties the slot.
    void OnItemRemoved(engine::Transform& slot);
    // Brings the hint back now and drops a pending reset.
    void OnDragBegin();
    void OnScrollValueChanged();

    // The trick items of the last fill.
    int itemCount() const { return itemCount_; }

    // The screen's buttons, each bound to its button by the scene builder.
    void OnReadyButton();
    void OnBackButton();
    void OnUpArrow();
    void OnDownArrow();

protected:
    void OnDisable() override;

private:
    void OnBackButtonClicked();
    void Reset();
    void FillTrickPanel();
    void ResetMessageText();
    bool IsRefusedAt(std::size_t slot, TrickType trick) const;
    bool IsRoutineComplete() const;
    void UpdateOkayButton();
    void ShowSlotEmpty(DragToRemoveSelection& slot, std::size_t index);
    DragToRemoveSelection* SlotAt(std::size_t index) const;

    BackKeyAndScroll backKeyAndScroll_;
    int itemCount_ = 0;
};

}  // namespace Trickfield
