/*
 * Builds the routine screen on the menu canvas: a row of numbered slots at the top and a scrolling
 * list of tricks beneath. The slots are made once, here, while the list gets only a template for
 * its entries. Each slot points back to the screen, and each list entry reports its click to its
 * own DragAndDropItem. The empty-slot sprite and colour are stored on the screen before the slots
 * are built, because the slots read them from there.
 */
#include "game/scenes/RoutienScreenBuilder.h"

#include <memory>
#include <string>

#include "engine/scene/Ref.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/services/Services.h"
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
#include "game/ui/theme/UiTheme.h"

namespace Trickfield {

namespace {

// One entry of the trick list: a button with its label, a picture that a slot takes over, and
// the item that offers the trick to the routine.
void BuildTrickItem(engine::SceneObject& root) {
    root.rectTransform()->sizeDelta = {900.0f, 160.0f};
    engine::Image& background = root.AddComponent<engine::Image>();
    background.sprite = UiKit::UiSprite(root, "RoutineTrick");
    background.sliceBorder = UiKit::kArtworkCorners;
    engine::Button& button = root.AddComponent<engine::Button>();
    UiKit::Label(root, "Text", "", {0.5f, 0.5f}, {860.0f, 140.0f}, "rowName");
    // Added before the click is wired, since the callback needs the item to refer to.
    DragAndDropItem& item = root.AddComponent<DragAndDropItem>();
    // The Ref is tested on each click, so a click does nothing once the item has been destroyed.
    button.onClick.AddAuthored([target = engine::Ref<DragAndDropItem>(&item)] {
        if (target) {
            target->OnItemSelected();
        }
    });
}

// Builds one slot in its empty look: the given sprite, a "Trick" label with its number and the
// screen's empty colour. The component then gets the label, the picture and the screen, so it can
// change its look and reach the routine.
void BuildSlot(engine::SceneObject& parent, RoutienScreen& screen, std::size_t index,
               const std::shared_ptr<engine::Sprite>& emptySprite) {
    // Centres each slot in an equal share of the parent's width. With five slots the centres would
    // be at 0.1, 0.3, 0.5, 0.7 and 0.9, which is 200 units apart in the 1000 wide parent. Slots
    // are 190 wide, so they would overlap with six or more unless they were made smaller.
    const float x =
        (static_cast<float>(index) + 0.5f) / static_cast<float>(RoutienScreen::slotCount);
    // Indices start at 0 but names and labels count from 1, so index 0 becomes "Slot1" with the
    // text "Trick 1".
    engine::SceneObject& slotObject =
        UiKit::Box(parent, "Slot" + std::to_string(index + 1), {x, 0.5f}, {190.0f, 190.0f});
    engine::Image& picture = slotObject.AddComponent<engine::Image>();
    picture.sprite = emptySprite;
    picture.sliceBorder = UiKit::kArtworkCorners;
    slotObject.AddComponent<engine::Button>();
    engine::TextLabel& label =
        UiKit::Label(slotObject, "trickText", "Trick " + std::to_string(index + 1), {0.5f, 0.5f},
                     {176.0f, 176.0f}, "slot");
    // Read from the screen at this moment, so the caller has to set `emptySlotColor` before
    // building slots.
    label.color = screen.emptySlotColor;
    DragToRemoveSelection& slot = slotObject.AddComponent<DragToRemoveSelection>();
    slot.trickText = &label;
    slot.trickBase = &picture;
    slot.routienScreen = &screen;
}

}  // namespace

// Works from the top of the screen downwards and gives the component each part as it is made. The
// component itself exists first, because the buttons, the slots and the scroll callback all refer
// to it.
RoutienScreen& BuildRoutienScreen(SceneContext& context) {
    engine::SceneObject& root = UiKit::PanelRoot(context.menuCanvas, "RoutienScreen");
    root.SetActive(false);
    RoutienScreen& screen = root.AddComponent<RoutienScreen>();

    UiKit::Label(root, "title", "Your routine", {0.5f, 0.93f}, {560.0f, 140.0f}, "heading");
    UiKit::Button(root, std::string(ConstantStorage::backButton), "Back",
                  {screen, &RoutienScreen::OnBackButton}, {0.14f, 0.93f}, {220.0f, 110.0f},
                  "iconButton");
    screen.dragMessageText =
        &UiKit::Label(root, "dragMessageText", ConstantStorage::dragAndropMessage, {0.5f, 0.845f},
                      {1000.0f, 110.0f}, "small");

    const UiTheme& theme = root.scene().services().Service<UiTheme>();
    // These values have to be set before the loop below: BuildSlot is passed the sprite and reads
    // the empty colour from the screen. Set later, they would not reach the slots already built.
    screen.disabledSprite = UiKit::UiSprite(root, "SlotEmpty");
    screen.emptySlotColor = theme.Color("light");
    screen.occupiedColor = theme.Color("ink");
    engine::SceneObject& slots =
        UiKit::Box(root, "routienContentParent", {0.5f, 0.74f}, {1000.0f, 200.0f});
    // Slots are created in index order, so their order under the parent matches their numbers.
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
    // Uses a Ref for the same reason as the list entries: the scroll view may report a change when
    // the screen no longer exists.
    scroll.onValueChanged.AddAuthored([target = engine::Ref<RoutienScreen>(&screen)](float) {
        if (target) {
            target->OnScrollValueChanged();
        }
    });
    screen.routienScroll = &scroll;
    screen.tricksContentParent = &content.transform();
    // Only the recipe is stored; the content strip stays empty until entries are made from it.
    screen.trickTemplate = engine::Prefab("DragAndDropItem", BuildTrickItem, true);

    screen.upArrow = &UiKit::Button(root, std::string(ConstantStorage::upArrow), "^",
                                    {screen, &RoutienScreen::OnUpArrow}, {0.5f, 0.665f},
                                    {160.0f, 80.0f}, "iconButton")
                          .gameObject();
    screen.downArrow = &UiKit::Button(root, std::string(ConstantStorage::downArrow), "v",
                                      {screen, &RoutienScreen::OnDownArrow}, {0.5f, 0.135f},
                                      {160.0f, 80.0f}, "iconButton")
                            .gameObject();
    screen.okayButton =
        &UiKit::Button(root, std::string(ConstantStorage::readyButton), "Ready",
                       {screen, &RoutienScreen::OnReadyButton}, {0.5f, 0.055f}, {420.0f, 140.0f})
             .gameObject();
    // Hidden at first, so a routine cannot be confirmed through this button until it is switched
    // on.
    screen.okayButton->SetActive(false);

    // Puts the screen on the list that the screen factory receives; without this the factory would
    // not know it.
    context.screens.push_back(&screen);
    return screen;
}

}  // namespace Trickfield
