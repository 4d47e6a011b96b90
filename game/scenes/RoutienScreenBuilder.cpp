#include "game/scenes/RoutienScreenBuilder.h"

#include <memory>
#include <string>

#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/TextLabel.h"
#include "game/core/ConstantStorage.h"
#include "game/scenes/SceneContext.h"
#include "game/scenes/UiKit.h"
#include "game/screens/DragAndDropItem.h"
#include "game/screens/DragToRemoveSelection.h"
#include "game/screens/RoutienScreen.h"

namespace Trickfield {

namespace {

constexpr engine::Color kEmptySlotText{0.6f, 0.6f, 0.6f, 1.0f};
constexpr engine::Color kOccupiedSlotText{0.2f, 0.1f, 0.05f, 1.0f};

// One entry of the trick list: a button with its label, a picture that a slot takes over, and
// the item that offers the trick to the routine.
void BuildTrickItem(engine::SceneObject& root) {
    root.rectTransform()->sizeDelta = {900.0f, 160.0f};
    root.AddComponent<engine::Image>().sprite = UiKit::UiSprite("RoutineTrick");
    engine::Button& button = root.AddComponent<engine::Button>();
    UiKit::Label(root, "Text", "", {0.5f, 0.5f}, {860.0f, 140.0f});
    DragAndDropItem& item = root.AddComponent<DragAndDropItem>();
    button.onClick.AddAuthored([target = engine::Ref<DragAndDropItem>(&item)] {
        if (target) {
            target->OnItemSelected();
        }
    });
}

void BuildSlot(engine::SceneObject& parent, RoutienScreen& screen, std::size_t index,
               const std::shared_ptr<engine::Sprite>& emptySprite) {
    const float x =
        (static_cast<float>(index) + 0.5f) / static_cast<float>(RoutienScreen::slotCount);
    engine::SceneObject& slotObject =
        UiKit::Box(parent, "Slot" + std::to_string(index + 1), {x, 0.5f}, {190.0f, 190.0f});
    engine::Image& picture = slotObject.AddComponent<engine::Image>();
    picture.sprite = emptySprite;
    slotObject.AddComponent<engine::Button>();
    engine::TextLabel& label =
        UiKit::Label(slotObject, "trickText", "Trick " + std::to_string(index + 1), {0.5f, 0.5f},
                     {180.0f, 180.0f});
    label.color = kEmptySlotText;
    DragToRemoveSelection& slot = slotObject.AddComponent<DragToRemoveSelection>();
    slot.trickText = &label;
    slot.trickBase = &picture;
    slot.routienScreen = &screen;
}

}  // namespace

RoutienScreen& BuildRoutienScreen(SceneContext& context) {
    engine::SceneObject& root = UiKit::Stretch(context.menuCanvas, "RoutienScreen");
    root.SetActive(false);
    RoutienScreen& screen = root.AddComponent<RoutienScreen>();

    UiKit::Label(root, "title", "Build your routine", {0.5f, 0.93f}, {900.0f, 140.0f});
    UiKit::Button(root, std::string(ConstantStorage::backButton), "Back", &screen, {0.12f, 0.93f},
                  {180.0f, 140.0f});
    screen.dragMessageText =
        &UiKit::Label(root, "dragMessageText", ConstantStorage::dragAndropMessage, {0.5f, 0.84f},
                      {1000.0f, 100.0f});

    screen.disabledSprite = UiKit::UiSprite("SlotEmpty");
    screen.emptySlotColor = kEmptySlotText;
    screen.occupiedColor = kOccupiedSlotText;
    engine::SceneObject& slots =
        UiKit::Box(root, "routienContentParent", {0.5f, 0.74f}, {1000.0f, 200.0f});
    for (std::size_t i = 0; i < RoutienScreen::slotCount; ++i) {
        BuildSlot(slots, screen, i, screen.disabledSprite);
    }
    screen.routienContentParent = &slots.transform();

    engine::SceneObject& scrollObject =
        UiKit::Box(root, "routienScroll", {0.5f, 0.4f}, {1000.0f, 900.0f});
    engine::ScrollView& scroll = scrollObject.AddComponent<engine::ScrollView>();
    engine::SceneObject& content = UiKit::TopStrip(scrollObject, "tricksContentParent");
    engine::LayoutGroup& rows = content.AddComponent<engine::LayoutGroup>();
    rows.axis = engine::LayoutGroup::Axis::Vertical;
    rows.resizeToFit = true;
    scroll.content = content.rectTransform();
    scroll.onValueChanged.AddAuthored([target = engine::Ref<RoutienScreen>(&screen)](float) {
        if (target) {
            target->OnScrollValueChanged();
        }
    });
    screen.routienScroll = &scroll;
    screen.tricksContentParent = &content.transform();
    screen.trickTemplate = engine::Prefab("DragAndDropItem", BuildTrickItem, true);

    screen.upArrow = &UiKit::Button(root, std::string(ConstantStorage::upArrow), "^", &screen,
                                    {0.5f, 0.66f}, {160.0f, 100.0f})
                          .gameObject();
    screen.downArrow = &UiKit::Button(root, std::string(ConstantStorage::downArrow), "v", &screen,
                                      {0.5f, 0.14f}, {160.0f, 100.0f})
                            .gameObject();
    screen.okayButton = &UiKit::Button(root, std::string(ConstantStorage::readyButton), "Ready",
                                       &screen, {0.5f, 0.05f}, {400.0f, 140.0f})
                             .gameObject();
    screen.okayButton->SetActive(false);

    context.screens.push_back(&screen);
    return screen;
}

}  // namespace Trickfield
