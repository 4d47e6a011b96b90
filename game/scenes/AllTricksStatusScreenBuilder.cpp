/*
 * Assembles the progress screen by code, hidden, and wires it up by storing pointers to the built
 * parts in the screen component's fields. The trick catalogue drives the layout: it sets the
 * number of cards, the width of the scrolled content and the range of the progress bar. Those are
 * read once, during the build, so a trick added to the catalogue later gets no card. The objects
 * whose addresses are stored must stay alive as long as the screen uses them.
 */
#include "game/scenes/AllTricksStatusScreenBuilder.h"

#include <algorithm>
#include <memory>
#include <string>

#include "engine/resources/Resources.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/services/Services.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/SnapScroller.h"
#include "engine/ui/TextLabel.h"
#include "game/core/ConstantStorage.h"
#include "game/core/GameManager.h"
#include "game/scenes/SceneContext.h"
#include "game/scenes/UiKit.h"
#include "game/screens/AllTricksStatusScreen.h"
#include "game/ui/theme/UiTheme.h"

namespace Trickfield {

namespace {

// The pitch of the card row, shared by the card positions, the content width and the scroller's
// item width, which must agree for snapping to land on a card. The card itself is 20 narrower,
// which leaves the gap between neighbours.
constexpr float kCardWidth = 320.0f;
// A card in the locked look: greyed name and picture, the points that unlock the trick.
void BuildCard(engine::SceneObject& parent, const Trick& trick, std::size_t index,
               const GameManager& manager) {
    // Centres the card in its slot: index 0 lands at 160 and index 2 at 800, so three cards
    // exactly fill a content width of 960.
    const float x = kCardWidth * (static_cast<float>(index) + 0.5f);
    // The text of the trick type names the card here and also ends the thumbnail path below, so
    // changing that text changes which picture is loaded.
    engine::SceneObject& card = UiKit::Box(parent, std::string(ToString(trick.trickType)) + "Card",
                                           {0.0f, 0.5f}, {kCardWidth - 20.0f, 520.0f});
    card.rectTransform()->anchoredPosition = {x, 0.0f};
    engine::Image& background = card.AddComponent<engine::Image>();
    background.sprite = UiKit::UiSprite(card, "CardLocked");
    background.sliceBorder = UiKit::kArtworkCorners;
    UiKit::Label(card, "NameText", trick.name, {0.5f, 0.85f}, {280.0f, 110.0f}, "cardLocked");
    engine::Image& thumbnail = UiKit::Picture(card, "Thumbnail", {0.5f, 0.5f}, {240.0f, 240.0f});
    thumbnail.hideWithoutSprite = true;
    // The game manager loads its thumbnails when it wakes, after this builder has run; the
    // picture it will hold is the one cached at the same path.
    thumbnail.sprite = parent.scene().services().resources().Load<engine::Sprite>(
        manager.disabledThumbnailPath + std::string(ToString(trick.trickType)));
    // Hidden by the screen once the trick is unlocked.
    UiKit::Icon(card, "lockIcon", "IconLock", {0.8f, 0.66f}, 72.0f, "ink");
    engine::SceneObject& value = UiKit::Box(card, "ValueTitle", {0.5f, 0.12f}, {280.0f, 90.0f});
    UiKit::Label(value, "Text", "", {0.5f, 0.5f}, {280.0f, 90.0f}, "cardName");
}

}  // namespace

AllTricksStatusScreen& BuildAllTricksStatusScreen(SceneContext& context) {
    engine::SceneObject& root = UiKit::PanelRoot(context.menuCanvas, "AllTricksStatusScreen");
    root.SetActive(false);
    // Added before the widgets because the back button binds to this component and the fields
    // below are filled on it.
    AllTricksStatusScreen& screen = root.AddComponent<AllTricksStatusScreen>();
    const Tricks& catalogue = context.gameManager.availableTricks;

    UiKit::Label(root, "title", "Progress", {0.5f, 0.93f}, {560.0f, 140.0f}, "heading");
    UiKit::Button(root, std::string(ConstantStorage::backButton), "Back",
                  {screen, &AllTricksStatusScreen::OnBackButton}, {0.14f, 0.93f}, {220.0f, 110.0f},
                  "iconButton");

    engine::SceneObject& earnedBase =
        UiKit::Panel(root, "earnedPointsBase", {0.5f, 0.8f}, {560.0f, 130.0f}, "badge")
            .gameObject();
    screen.earnedPointsBase = earnedBase.rectTransform();
    UiKit::Icon(earnedBase, "Icon", "IconStar", {0.14f, 0.5f}, 70.0f, "ink");
    screen.earnedPointsText = &UiKit::Label(earnedBase, "earnedPointsText", "", {0.56f, 0.5f},
                                            {420.0f, 110.0f}, "panelTitle");

    engine::SceneObject& scroller = UiKit::Box(root, "scrollView", {0.5f, 0.5f}, {1000.0f, 600.0f});
    // Exactly one slot per trick; an empty catalogue gives a width of 0 and no cards.
    engine::SceneObject& content =
        UiKit::Box(scroller, "contentParent", {0.5f, 0.5f},
                   {kCardWidth * static_cast<float>(catalogue.trick.size()), 560.0f});
    for (std::size_t i = 0; i < catalogue.trick.size(); ++i) {
        BuildCard(content, catalogue.trick[i], i, context.gameManager);
    }
    engine::SnapScroller& snap = scroller.AddComponent<engine::SnapScroller>();
    snap.content = content.rectTransform();
    snap.itemWidth = kCardWidth;
    snap.startMovement = {0, engine::SnapScroller::Transition::Animate, 0.3f};
    screen.scrollView = &snap;
    screen.contentParent = &content.transform();
    // The cards are built with the locked artwork, so the screen is handed the other sprite and
    // the colour it needs to restyle them.
    screen.unLocked = UiKit::UiSprite(root, "CardUnlocked");
    screen.enabledColor = root.scene().services().Service<UiTheme>().Color("ink");

    // The bar runs along the cards: the catalogue's slider positions span its range.
    engine::Slider& bar = UiKit::Bar(root, "progressBar", {0.5f, 0.22f}, {1000.0f, 40.0f});
    // Finds the furthest slider position, whatever order the catalogue is in: positions 10, 40 and
    // 25 give a maximum of 40.
    float top = 0.0f;
    for (const Trick& trick : catalogue.trick) {
        top = std::max(top, static_cast<float>(trick.positionInTheSlider));
    }
    // An empty catalogue, or one with no position above 0, falls back to 1 so that the bar's range
    // is not empty.
    bar.SetMaxValue(top > 0.0f ? top : 1.0f);
    bar.interactable = false;  // it only shows how far the points reach
    screen.progressBar = &bar;

    engine::SceneObject& notice = UiKit::Panel(root, "notifficationDescription", {0.5f, 0.1f},
                                               {1000.0f, 170.0f}, "notification")
                                      .gameObject();
    UiKit::Label(notice, "Text",
                 "You unlocked a new trick! Practise it to use it in your routines.", {0.5f, 0.5f},
                 {940.0f, 150.0f}, "panelBody");
    // Starts hidden; the pointer stored next lets the screen bring it up.
    notice.SetActive(false);
    screen.notifficationDescription = &notice;

    // Registered last, when the fields set above are already filled in for whoever walks the list.
    context.screens.push_back(&screen);
    return screen;
}

}  // namespace Trickfield
