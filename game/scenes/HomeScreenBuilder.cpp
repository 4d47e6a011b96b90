#include "game/scenes/HomeScreenBuilder.h"

#include <string>
#include <utility>

#include "engine/scene/RectTransform.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/services/Services.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextLabel.h"
#include "game/core/ConstantStorage.h"
#include "game/core/GameManager.h"
#include "game/scenes/SceneContext.h"
#include "game/scenes/TutorialPanelBuilder.h"
#include "game/scenes/UiKit.h"
#include "game/screens/HomeScreen.h"
#include "game/screens/MenuBackdrop.h"
#include "game/ui/theme/UiTheme.h"
#include "game/ui/tween/TweenScale.h"
#include "game/world/ScreenEffects.h"

namespace Trickfield {

namespace {

constexpr std::string_view kDailyCaption = "Daily Trick";
// The title mark's picture is 803 x 199 pixels; shown a little larger on the reference screen.
constexpr glm::vec2 kTitleMarkSize{860.0f, 213.0f};
constexpr glm::vec2 kTopButtonSize{340.0f, 110.0f};

// Calls a handler of the home screen for as long as the screen exists.
std::function<void()> Call(HomeScreen& screen, void (HomeScreen::*handler)()) {
    // A bare pointer would dangle once the screen was destroyed; the Ref tests false instead, and
    // the click does nothing. The method is captured as a member pointer, so one helper serves
    // both the exit and the tutorial buttons.
    return [target = engine::Ref<HomeScreen>(&screen), handler] {
        if (target) {
            (target.get()->*handler)();
        }
    };
}

// The ring behind the menu, with a soft shade of the theme's dark purple where the title and the
// top buttons sit and where the menu's buttons sit, so every caption reads over the picture.
void BuildBackdrop(engine::SceneObject& root) {
    engine::SceneObject& picture = UiKit::Stretch(root, "ringBackdrop");
    picture.rectTransform()->ignoresSafeArea = true;  // the ring reaches every edge of the screen
    MenuBackdrop& backdrop = picture.AddComponent<MenuBackdrop>();
    backdrop.image = &picture.AddComponent<engine::Image>();
    engine::SceneObject& top = UiKit::Stretch(root, "topShade");
    top.rectTransform()->anchorMin = {0.0f, 0.76f};
    top.rectTransform()->ignoresSafeArea = true;
    top.AddComponent<engine::Image>().sprite = UiKit::UiSprite(root, "ShadeTop");
    engine::SceneObject& bottom = UiKit::Stretch(root, "bottomShade");
    bottom.rectTransform()->anchorMax = {1.0f, 0.5f};
    bottom.rectTransform()->ignoresSafeArea = true;
    bottom.AddComponent<engine::Image>().sprite = UiKit::UiSprite(root, "ShadeBottom");
}

// The title mark, the player's show points and the two small buttons along the top.
void BuildTopBand(engine::SceneObject& root, HomeScreen& screen, GameManager& gameManager) {
    engine::Image& title = UiKit::Picture(root, "gameTitle", {0.5f, 0.845f}, kTitleMarkSize);
    title.sprite = UiKit::UiSprite(root, "TitleMark");
    UiKit::Label(root, "gameSubtitle", "Tricks on horseback", {0.5f, 0.775f}, {900.0f, 80.0f},
                 "small");

    UiKit::LeadWithIcon(UiKit::Button(root, std::string(ConstantStorage::settingsBtn), "Settings",
                                      {screen, &HomeScreen::OnSettingsButton}, {0.175f, 0.95f},
                                      kTopButtonSize, "iconButton"),
                        "IconGear");
    engine::Button& progress =
        UiKit::Button(root, std::string(ConstantStorage::levelProgress), "Progress",
                      {screen, &HomeScreen::OnLevelProgressButton}, {0.825f, 0.95f}, kTopButtonSize,
                      "iconButton");
    UiKit::LeadWithIcon(progress, "IconChart");
    engine::Image& mark = UiKit::Panel(progress.gameObject(), "notificationMark", {0.95f, 0.9f},
                                       {48.0f, 48.0f}, "mark");
    mark.gameObject().SetActive(false);
    screen.notificationMark = &mark.gameObject();

    // The show-point total, which the game manager keeps current.
    engine::SceneObject& points =
        UiKit::Panel(root, "showPoints", {0.5f, 0.95f}, {260.0f, 110.0f}, "iconButton")
            .gameObject();
    UiKit::Icon(points, "Icon", "IconStar", {0.22f, 0.5f}, 60.0f, "gold");
    engine::TextLabel& total =
        UiKit::Label(points, "scoreText", "", {0.62f, 0.5f}, {170.0f, 110.0f}, "button");
    gameManager.scoreText = &total;
}

void BuildMenu(engine::SceneObject& root, HomeScreen& screen) {
    screen.perfomanceProgressBar =
        &UiKit::Bar(root, "perfomanceProgressBar", {0.5f, 0.355f}, {800.0f, 36.0f});

    engine::Button& perform =
        UiKit::Button(root, std::string(ConstantStorage::performBtn), "Perform",
                      {screen, &HomeScreen::OnPerformButton}, {0.5f, 0.28f});
    DressGlow(UiKit::Picture(perform.gameObject(), "GlowEffect", {0.5f, 0.5f}, {560.0f, 200.0f}));
    screen.perfomanceButton = &perform;

    engine::Button& practice =
        UiKit::Button(root, std::string(ConstantStorage::practiceBtn), "Practice",
                      {screen, &HomeScreen::OnPracticeButton}, {0.5f, 0.185f});
    TweenScale& pulse = practice.gameObject().AddComponent<TweenScale>();
    pulse.from = glm::vec3(1.0f);
    pulse.to = glm::vec3(1.08f);
    pulse.duration = 0.6f;
    pulse.style = UITweener::Style::PingPong;
    screen.practiceButton = &pulse;

    engine::Button& daily =
        UiKit::Button(root, std::string(ConstantStorage::dailyJournalBtn), kDailyCaption,
                      {screen, &HomeScreen::OnDailyJournalButton}, {0.5f, 0.09f});
    UiKit::LeadWithIcon(daily, "IconSun", "gold");
    // Held back until the home screen has looked at the catalogue and the stored expiry.
    daily.interactable = false;
    screen.dailyJournalButton = &daily;
    screen.dailyJournalText = daily.gameObject().GetComponentInChildren<engine::TextLabel>(true);

    const UiTheme& theme = root.scene().services().Service<UiTheme>();
    screen.enabledTextColour = theme.Color("light");
    // Muted, yet still readable on the darkened face of a button that cannot be pressed yet.
    screen.disabledTextColor = theme.Color("lockedPanel");
}

void BuildExitPanel(engine::SceneObject& root, HomeScreen& screen) {
    // The backdrop is the panel's own root and the frame hangs below it, so switching this one
    // object shows or hides the whole question.
    engine::SceneObject& panel = UiKit::Backdrop(root, "exitPopUp").gameObject();
    engine::SceneObject& frame =
        UiKit::Panel(panel, "frame", {0.5f, 0.5f}, {900.0f, 620.0f}).gameObject();
    UiKit::Label(frame, "titleText", HomeScreen::exitGameTitle, {0.5f, 0.82f}, {800.0f, 120.0f},
                 "panelTitle");
    UiKit::Label(frame, "popUpText", HomeScreen::exitGameMessage, {0.5f, 0.52f}, {800.0f, 200.0f},
                 "panelBody");
    // Both answers pass a null click handler and add their action to onClick instead, so a click
    // reaches the named method without also going through the screen's general handler.
    UiKit::Button(frame, "ExitConfirmButton", "Yes", nullptr, {0.27f, 0.17f}, {340.0f, 140.0f},
                  "secondaryButton")
        .onClick.AddAuthored(Call(screen, &HomeScreen::QuitApplication));
    UiKit::Button(frame, "ExitCancelButton", "No", nullptr, {0.73f, 0.17f}, {340.0f, 140.0f})
        .onClick.AddAuthored(Call(screen, &HomeScreen::CloseExitPopUp));
    panel.SetActive(false);
    screen.exitPopUp = &panel;
}

void BuildTutorial(engine::SceneObject& root, HomeScreen& screen) {
    TutorialPanelParts parts =
        BuildTutorialPanel(root, {Call(screen, &HomeScreen::TutorialButtonClicked),
                                  Call(screen, &HomeScreen::TutorialPrevButtonClicked),
                                  Call(screen, &HomeScreen::SkipTutorialButtonClicked)});
    // The backdrop sits behind the page, inside the overlay, so it goes with it.
    engine::SceneObject& background = UiKit::Stretch(*parts.tutorialPanel, "tutorialMainBg");
    background.rectTransform()->ignoresSafeArea = true;
    background.AddComponent<engine::Image>().color =
        root.scene().services().Service<UiTheme>().Color("background");
    background.transform().SetAsFirstSibling();
    screen.tutorialPanel = parts.tutorialPanel;
    screen.tutorialMainBg = &background;
    screen.nextButton = parts.nextButton;
    screen.gotItButton = parts.gotItButton;
    screen.prevButton = parts.prevButton;
    screen.tutorialPlaceHolder = parts.tutorialPlaceHolder;
    screen.tutorialText = parts.tutorialText;
}

}  // namespace

HomeScreen& BuildHomeScreen(SceneContext& context) {
    engine::SceneObject& root = UiKit::PanelRoot(context.menuCanvas, "HomeScreen");
    root.SetActive(false);  // the screen factory shows it as the default screen
    HomeScreen& screen = root.AddComponent<HomeScreen>();
    BuildBackdrop(root);
    BuildTopBand(root, screen, context.gameManager);
    BuildMenu(root, screen);
    BuildExitPanel(root, screen);
    BuildTutorial(root, screen);
    context.screens.push_back(&screen);
    return screen;
}

}  // namespace Trickfield
