/*
 * Assembles the settings page as an inactive panel on the menu canvas and wires its widgets to one
 * SettingsScreen component. BuildSettingsScreen creates that component first, since the steps
 * after it store widget pointers in its fields and bind handlers to it. The legal notices are
 * measured while they are built, so their text must be loaded and set before the scroll content
 * gets its height and before the policy's link target is worked out.
 */
#include "game/scenes/SettingsScreenBuilder.h"

#include <algorithm>
#include <memory>
#include <string>
#include <utility>

#include "engine/resources/Resources.h"
#include "engine/resources/TextAsset.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/services/Services.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextLabel.h"
#include "game/audio/Buzzer.h"
#include "game/core/ConstantStorage.h"
#include "game/scenes/SceneContext.h"
#include "game/scenes/TutorialPanelBuilder.h"
#include "game/scenes/UiKit.h"
#include "game/screens/OpenHyperlinks.h"
#include "game/screens/PrivacyPolicyHyperlinks.h"
#include "game/screens/SettingsScreen.h"
#include "game/ui/theme/UiTheme.h"

namespace Trickfield {

namespace {

// This is both the content's real width and the width passed to the text measurements; if the two
// differed, the content height and the link target would no longer match the wrapped lines on
// screen.
constexpr float kNoticeTextWidth = 920.0f;
constexpr float kNoticeViewHeight = 1500.0f;
constexpr float kNoticeFontSize = 36.0f;
constexpr int kNoticeSortingOrder = 10;
constexpr int kTutorialPages = static_cast<int>(ConstantStorage::fullTutorial.size());

// Wraps a handler for storage in a UI event. The closure holds a Ref and not a plain reference, so
// a call that arrives after the screen is gone finds an empty target and does nothing.
template <typename Handler>
std::function<void()> Call(SettingsScreen& screen, Handler handler) {
    return [target = engine::Ref<SettingsScreen>(&screen), handler] {
        if (target) {
            handler(*target.get());
        }
    };
}

struct Notice {
    engine::Canvas* canvas = nullptr;
    engine::ScrollView* scroll = nullptr;
    engine::TextLabel* text = nullptr;
};

// A missing asset yields an empty string, so the notice is still built with its title and close
// button and just shows no text.
std::string LegalText(engine::Scene& scene, std::string_view path) {
    auto asset = scene.services().resources().Load<engine::TextAsset>(
        path, engine::Resources::IfMissing::Warn);
    return asset != nullptr ? asset->text : std::string();
}

// A full-screen overlay with a title, the text in a scroll view and a close button; closed.
Notice BuildNotice(engine::SceneObject& root, SettingsScreen& screen, std::string name,
                   std::string_view title, std::string text) {
    Notice notice;
    engine::SceneObject& overlay = UiKit::Stretch(root, std::move(name));
    overlay.rectTransform()->ignoresSafeArea = true;  // the shade covers the whole screen
    overlay.rectTransform()->framesSafeArea = true;
    notice.canvas = &overlay.AddComponent<engine::Canvas>();
    notice.canvas->sortingOrder = kNoticeSortingOrder;
    engine::Image& shade = overlay.AddComponent<engine::Image>();
    shade.color = overlay.scene().services().Service<UiTheme>().Color("background");
    shade.raycastTarget = true;
    UiKit::Label(overlay, "titleText", title, {0.5f, 0.95f}, {900.0f, 120.0f}, "heading");

    // The name is read back from the overlay because `name` was moved away above. The view is 40
    // wider than the text, which leaves 20 on each side of the centred content.
    engine::SceneObject& view = UiKit::Box(overlay, overlay.name() + "Scroll", {0.5f, 0.5f},
                                           {kNoticeTextWidth + 40.0f, kNoticeViewHeight});
    notice.scroll = &view.AddComponent<engine::ScrollView>();
    engine::SceneObject& content =
        UiKit::Box(view, "content", {0.5f, 1.0f}, {kNoticeTextWidth, 0.0f});
    // With anchor and pivot both on the top edge, the content grows downwards once its height is
    // set, so the text starts at the top of the view.
    content.rectTransform()->pivot = {0.5f, 1.0f};
    notice.scroll->content = content.rectTransform();
    engine::SceneObject& body = UiKit::Stretch(content, "noticeText");
    notice.text = &body.AddComponent<engine::TextLabel>();
    notice.text->fontSize = kNoticeFontSize;
    notice.text->SetText(std::move(text));
    // The height can only be measured after the font size and the text are set; until this line
    // the content is 0 high.
    content.rectTransform()->sizeDelta.y = notice.text->PreferredHeight(kNoticeTextWidth);

    // CloseLegalNotice has to be told which notice to close, so the click handler is a closure
    // that carries this canvas, and the button's own handler argument stays nullptr.
    engine::Canvas* canvas = notice.canvas;
    UiKit::Button(overlay, "CloseNoticeButton", "Close", nullptr, {0.5f, 0.045f}, {420.0f, 130.0f})
        .onClick.AddAuthored(
            Call(screen, [canvas](SettingsScreen& s) { s.CloseLegalNotice(*canvas); }));
    canvas->SetEnabled(false);
    overlay.SetActive(false);
    return notice;
}

// Where the scroll view must stand to show, at its top, the section the policy's first link
// names: the line where the link's own words appear again after the link.
float LinkedSectionPosition(const engine::TextLabel& text) {
    if (text.links().empty()) {
        return 1.0f;
    }
    const engine::TextLink& link = text.links().front();
    const std::u32string& characters = text.richText().characters;
    const std::u32string words = characters.substr(static_cast<std::size_t>(link.firstCharacter),
                                                   static_cast<std::size_t>(link.characterCount));
    // The search starts just past the link, because starting at the link would find the link
    // itself. A link of 12 characters at index 100 is searched for from index 112.
    const std::size_t heading =
        characters.find(words, static_cast<std::size_t>(link.firstCharacter + link.characterCount));
    // An empty key would match at once where the search starts, so it is turned down together with
    // a heading that is not found; both leave the view at the top.
    if (words.empty() || heading == std::u32string::npos) {
        return 1.0f;
    }
    const float lineHeight = text.LineHeight();
    // The distance the content can travel inside the view. Text that fits has none, and returning
    // early for it also avoids a division by zero.
    const float overflow = text.PreferredHeight(kNoticeTextWidth) - kNoticeViewHeight;
    if (overflow <= 0.0f) {
        return 1.0f;
    }
    const int line = text.LineOfCharacter(static_cast<int>(heading), kNoticeTextWidth);
    return std::clamp(1.0f - static_cast<float>(line) * lineHeight / overflow, 0.0f, 1.0f);
}

void BuildControls(engine::SceneObject& root, SettingsScreen& screen) {
    UiKit::Label(root, "titleText", "Settings", {0.5f, 0.93f}, {600.0f, 140.0f}, "heading");
    UiKit::Button(root, std::string(ConstantStorage::closeButton), "X",
                  {screen, &SettingsScreen::OnCloseButton}, {0.88f, 0.93f}, {130.0f, 130.0f},
                  "iconButton");

    UiKit::Label(root, "musicLabel", "Music", {0.5f, 0.79f}, {800.0f, 100.0f});
    engine::Slider& music =
        UiKit::Bar(root, "musicVolumeSlider", {0.5f, 0.73f}, {760.0f, 40.0f}, true);
    music.onValueChanged.AddAuthored(
        [call = Call(screen, [](SettingsScreen& s) { s.MusicVolumeBar(); })](float) { call(); });
    screen.musicVolumeSlider = &music;

    UiKit::Label(root, "soundLabel", "Sound", {0.5f, 0.65f}, {800.0f, 100.0f});
    engine::Slider& sound =
        UiKit::Bar(root, "soundVolumeSlider", {0.5f, 0.59f}, {760.0f, 40.0f}, true);
    sound.onValueChanged.AddAuthored(
        [call = Call(screen, [](SettingsScreen& s) { s.SoundVolumeBar(); })](float) { call(); });
    screen.soundVolumeSlider = &sound;

    // Beside the volumes: whether the phone buzzes on a wrong gesture and a fall.
    engine::Button& vibration =
        UiKit::Button(root, std::string(ConstantStorage::vibrationButton), Buzzer::Label(true),
                      {screen, &SettingsScreen::ToggleVibration}, {0.5f, 0.525f}, {600.0f, 100.0f},
                      "secondaryButton");
    // The caption label is a child that UiKit::Button names "Text"; if that name changed there,
    // vibrationText would stay unset here without any error.
    if (engine::SceneObject* caption = vibration.gameObject().FindDescendant("Text")) {
        screen.vibrationText = caption->GetComponent<engine::TextLabel>();
    }

    UiKit::Button(root, std::string(ConstantStorage::privacyPolicy), "Privacy Policy",
                  {screen, &SettingsScreen::OnPrivacyPolicyButton}, {0.5f, 0.45f}, {600.0f, 140.0f},
                  "secondaryButton");
    UiKit::Button(root, std::string(ConstantStorage::termsOfUse), "Terms of Use",
                  {screen, &SettingsScreen::OnTermsOfUseButton}, {0.5f, 0.36f}, {600.0f, 140.0f},
                  "secondaryButton");
    UiKit::Button(root, std::string(ConstantStorage::tutorialButton), "How to Play",
                  {screen, &SettingsScreen::OnTutorialButton}, {0.5f, 0.27f}, {600.0f, 140.0f});
    screen.appVersionText =
        &UiKit::Label(root, "appVersionText", "", {0.5f, 0.05f}, {600.0f, 80.0f}, "small");
}

void BuildNotices(engine::SceneObject& root, SettingsScreen& screen) {
    engine::Scene& scene = root.scene();
    Notice policy = BuildNotice(root, screen, "privacyPolicy", "Privacy Policy",
                                LegalText(scene, "Legal/PrivacyPolicy"));
    screen.privacyPolicy = policy.canvas;
    // Only the policy gets link handling: OpenHyperlinks sits on the text's own object, while the
    // jump component sits on the overlay and receives the target position computed from the
    // finished text.
    auto& links = policy.text->gameObject().AddComponent<OpenHyperlinks>();
    auto& jump = policy.canvas->gameObject().AddComponent<PrivacyPolicyHyperlinks>();
    jump.californiaLink = &links;
    jump.scrollrect = policy.scroll;
    jump.californiaLinkPos = LinkedSectionPosition(*policy.text);

    Notice terms = BuildNotice(root, screen, "termsOfUse", "Terms of Use",
                               LegalText(scene, "Legal/TermsOfUse"));
    screen.termsOfUse = terms.canvas;
}

void BuildTutorial(engine::SceneObject& root, SettingsScreen& screen) {
    TutorialPanelParts parts = BuildTutorialPanel(
        root, {Call(screen, [](SettingsScreen& s) { s.TutorialButtonClicked(); }),
               Call(screen, [](SettingsScreen& s) { s.TutorialPrevButtonClicked(); }),
               Call(screen, [](SettingsScreen& s) { s.SkipTutorialButtonClicked(); })});
    screen.tutorialPanel = parts.tutorialPanel;
    screen.nextButton = parts.nextButton;
    screen.gotItButton = parts.gotItButton;
    screen.prevButton = parts.prevButton;
    screen.tutorialPlaceHolder = parts.tutorialPlaceHolder;
    screen.tutorialText = parts.tutorialText;

    // One picture per page; a page whose picture is missing keeps its place (and its text).
    engine::Resources& resources = root.scene().services().resources();
    // Pictures are numbered from 1 and the list from 0, so "Tutorial/Page3" lands at index 2.
    for (int page = 1; page <= kTutorialPages; ++page) {
        screen.allSprites.push_back(resources.Load<engine::Sprite>(
            "Tutorial/Page" + std::to_string(page), engine::Resources::IfMissing::Warn));
    }
}

}  // namespace

SettingsScreen& BuildSettingsScreen(SceneContext& context) {
    engine::SceneObject& root = UiKit::PanelRoot(context.menuCanvas, "SettingsScreen");
    // The root is switched off before the component is added and stays off, so the screen is not
    // active while its fields are still being filled.
    root.SetActive(false);
    SettingsScreen& screen = root.AddComponent<SettingsScreen>();
    BuildControls(root, screen);
    BuildNotices(root, screen);
    BuildTutorial(root, screen);
    context.screens.push_back(&screen);
    return screen;
}

}  // namespace Trickfield
