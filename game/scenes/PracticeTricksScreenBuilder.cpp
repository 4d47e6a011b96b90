/*
 * Builds the practice list on the menu canvas: a scroll view with an empty content strip, two
 * arrows, a back button and a hidden perform button. No rows are made here; the screen gets a
 * template that wraps BuildRow, along with the colour and sprites for unlocked rows. Control comes
 * back through callbacks: scrolling, the arrows and the back button call the screen, while the
 * perform button is passed on to the home screen.
 */
#include "game/scenes/PracticeTricksScreenBuilder.h"

#include <memory>

#include "engine/scene/Ref.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/services/Services.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "game/core/ConstantStorage.h"
#include "game/scenes/SceneContext.h"
#include "game/scenes/UiKit.h"
#include "game/screens/HomeScreen.h"
#include "game/screens/PracticeTrickItem.h"
#include "game/screens/PracticeTricksScreen.h"
#include "game/ui/panel/ScreenFactory.h"
#include "game/ui/theme/UiTheme.h"

namespace Trickfield {

namespace {

// Parts of a row are placed by fractions of this size but have fixed sizes of their own. The
// icon's 0.12, for example, is about 115 units along a 960 wide row, and a wider row would move
// the icon without enlarging it.
constexpr glm::vec2 kRowSize{960.0f, 220.0f};
// One row in the locked look; the list restyles the rows of unlocked tricks.
void BuildRow(engine::SceneObject& root) {
    engine::RectTransform& rect = *root.rectTransform();
    rect.sizeDelta = kRowSize;
    PracticeTrickItem& row = root.AddComponent<PracticeTrickItem>();
    row.mainBg = &root.AddComponent<engine::Image>();
    row.mainBg->sprite = UiKit::UiSprite(root, "RowLocked");
    row.mainBg->sliceBorder = UiKit::kArtworkCorners;
    row.trickButton = &root.AddComponent<engine::Button>();
    row.icon = &UiKit::Picture(root, "icon", {0.12f, 0.5f}, {180.0f, 180.0f});
    row.icon->hideWithoutSprite = true;
    // Shares the icon's position and is 20 units larger, which leaves a border of 10 on each side.
    // Move the two together.
    row.frame = &UiKit::Picture(root, "frame", {0.12f, 0.5f}, {200.0f, 200.0f});
    row.frame->sprite = UiKit::UiSprite(root, "FrameLocked");
    row.frame->sliceBorder = UiKit::kArtworkCorners;
    row.lockIcon =
        &UiKit::Icon(root, "lockIcon", "IconLock", {0.19f, 0.3f}, 64.0f, "ink").gameObject();
    row.trickName =
        &UiKit::Label(root, "trickName", "", {0.6f, 0.68f}, {640.0f, 80.0f}, "rowLocked");
    UiKit::AlignLeft(*row.trickName);
    engine::SceneObject& progress =
        UiKit::Box(root, "trickProgress", {0.6f, 0.3f}, {640.0f, 40.0f});
    // The row keeps both the box and the bar inside it: the box lets the whole progress part be
    // hidden, and the bar carries the value.
    row.trickProgress = &progress;
    row.practiceProgressBar =
        &UiKit::Bar(progress, "practiceProgressBar", {0.5f, 0.5f}, {640.0f, 30.0f});
    engine::SceneObject& badge =
        UiKit::Panel(root, "badge", {0.94f, 0.78f}, {64.0f, 64.0f}, "badge").gameObject();
    // Starts hidden, so a new row shows no badge until something switches it on.
    badge.SetActive(false);
    row.badge = &badge;
}

// The list's perform button does what the home screen's does, wherever that screen is.
void BindToHomeScreen(engine::Button& button) {
    // The home screen is looked up at each click instead of being captured, so this code does not
    // depend on when that screen is built or whether it still exists. If the factory or the screen
    // is missing, the click does nothing.
    button.onClick.AddAuthored([] {
        ScreenFactory* screens = ScreenFactory::Instance();
        HomeScreen* home = screens != nullptr ? screens->GetPanel<HomeScreen>() : nullptr;
        if (home != nullptr) {
            home->PlayClickSound();
            home->OnPerformButton();
        }
    });
}

}  // namespace

// Creates the screen component before its parts, because the buttons and the scroll callback refer
// to it, and hands it pointers to each part it has to control.
PracticeTricksScreen& BuildPracticeTricksScreen(SceneContext& context) {
    engine::SceneObject& root = UiKit::PanelRoot(context.menuCanvas, "PracticeTricksScreen");
    root.SetActive(false);
    PracticeTricksScreen& screen = root.AddComponent<PracticeTricksScreen>();

    UiKit::Label(root, "title", "Practice", {0.5f, 0.93f}, {560.0f, 140.0f}, "heading");
    UiKit::Button(root, std::string(ConstantStorage::backButton), "Back",
                  {screen, &PracticeTricksScreen::OnBackButton}, {0.14f, 0.93f}, {220.0f, 110.0f},
                  "iconButton");

    engine::SceneObject& scrollObject =
        UiKit::Box(root, "practiceScroll", {0.5f, 0.47f}, {1000.0f, 1360.0f});
    engine::ScrollView& scroll = scrollObject.AddComponent<engine::ScrollView>();
    engine::SceneObject& content = UiKit::TopStrip(scrollObject, "contentParent");
    engine::LayoutGroup& rows = content.AddComponent<engine::LayoutGroup>();
    rows.axis = engine::LayoutGroup::Axis::Vertical;
    // The strip takes its height from its rows, so the scroll range follows the number of tricks.
    rows.resizeToFit = true;
    scroll.content = content.rectTransform();
    // Captures a Ref and tests it before use, so a scroll event that arrives after the screen has
    // gone is ignored. The scroll value itself is not passed on; the screen is only told that it
    // changed.
    scroll.onValueChanged.AddAuthored([target = engine::Ref<PracticeTricksScreen>(&screen)](float) {
        if (target) {
            target->OnScrollValueChanged();
        }
    });
    screen.practiceScroll = &scroll;
    screen.contentParent = &content.transform();

    screen.upArrow = &UiKit::Button(root, std::string(ConstantStorage::upArrow), "^",
                                    {screen, &PracticeTricksScreen::OnUpArrow}, {0.5f, 0.855f},
                                    {160.0f, 90.0f}, "iconButton")
                          .gameObject();
    screen.downArrow = &UiKit::Button(root, std::string(ConstantStorage::downArrow), "v",
                                      {screen, &PracticeTricksScreen::OnDownArrow}, {0.5f, 0.09f},
                                      {160.0f, 90.0f}, "iconButton")
                            .gameObject();

    // Made without a handler, because BindToHomeScreen attaches one just below. The other buttons
    // here call this screen's own methods.
    engine::Button& perform = UiKit::Button(root, std::string(ConstantStorage::performBtn),
                                            "Perform", nullptr, {0.83f, 0.04f}, {320.0f, 110.0f});
    BindToHomeScreen(perform);
    screen.performButton = &perform.gameObject();
    // Hidden from the start; the screen holds the pointer through which it can be shown.
    screen.performButton->SetActive(false);

    // Takes the function itself as the recipe, so a change to BuildRow reaches the rows made from
    // this template.
    screen.trickTemplate = engine::Prefab("PracticeTrickItem", BuildRow, true);
    // The unlocked counterparts of the look set in BuildRow: this ink colour for the "rowLocked"
    // text style, RowUnlocked for RowLocked and FrameUnlocked for FrameLocked. A new locked part
    // that should change on unlocking needs a partner here.
    screen.enabledtextClour = root.scene().services().Service<UiTheme>().Color("ink");
    screen.enabledMainBgImage = UiKit::UiSprite(root, "RowUnlocked");
    screen.enabledFrame = UiKit::UiSprite(root, "FrameUnlocked");

    context.screens.push_back(&screen);
    return screen;
}

}  // namespace Trickfield
