/*
 * Builds the tutorial overlay from UiKit parts and hands back pointers to the pieces a screen
 * changes while paging. The screen supplies its handlers in `actions`; the objects themselves
 * belong to the scene under `parent`.
 */
#include "game/scenes/TutorialPanelBuilder.h"

#include <utility>

#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "game/scenes/UiKit.h"

namespace Trickfield {

namespace {

// A button that calls `action` directly; the tutorial's handlers play their own click sound.
engine::SceneObject& ActionButton(engine::SceneObject& parent, std::string name,
                                  std::string_view caption, glm::vec2 anchor,
                                  std::function<void()> action, std::string_view role = "button") {
    engine::Button& button =
        UiKit::Button(parent, std::move(name), caption, nullptr, anchor, {300.0f, 130.0f}, role);
    // The button was made with a null panel, so UiKit binds no panel click handler and `action` is
    // the handler added here.
    button.onClick.AddAuthored(std::move(action));
    return button.gameObject();
}

}  // namespace

TutorialPanelParts BuildTutorialPanel(engine::SceneObject& parent, TutorialPanelActions actions) {
    TutorialPanelParts parts;
    engine::SceneObject& panel =
        UiKit::Backdrop(parent, "tutorialPanel", "tutorialOverlay").gameObject();
    parts.tutorialPanel = &panel;
    parts.tutorialPlaceHolder =
        &UiKit::Picture(panel, "tutorialPlaceHolder", {0.5f, 0.6f}, {720.0f, 1280.0f});
    parts.tutorialPlaceHolder->hideWithoutSprite = true;
    parts.tutorialText =
        &UiKit::Label(panel, "tutorialText", "", {0.5f, 0.2f}, {960.0f, 200.0f}, "body");
    parts.prevButton = &ActionButton(panel, "prevButton", "Back", {0.2f, 0.1f}, actions.previous);
    parts.nextButton = &ActionButton(panel, "nextButton", "Next", {0.8f, 0.1f}, actions.next);
    // Next and "Got it" share one anchor, size and action, so they overlap exactly; the screen
    // shows whichever suits the current page.
    parts.gotItButton = &ActionButton(panel, "gotItButton", "Got it", {0.8f, 0.1f}, actions.next);
    ActionButton(panel, "SkipButton", "Skip", {0.85f, 0.95f}, actions.skip, "iconButton");
    // Hidden last, once the parts are in place; the screen activates the panel when its tutorial
    // starts.
    panel.SetActive(false);
    return parts;
}

}  // namespace Trickfield
