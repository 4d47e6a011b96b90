/*
 * Builds the result screen on the menu canvas, hidden, with a card for the result text, a particle
 * effect and a home button. The ResultScreen component receives the text label and the effect, and
 * the button calls back into it.
 */
#include "game/scenes/ResultScreenBuilder.h"

#include <string>

#include "engine/fx/ParticleEffect.h"
#include "engine/scene/SceneObject.h"
#include "game/core/ConstantStorage.h"
#include "game/scenes/SceneContext.h"
#include "game/scenes/UiKit.h"
#include "game/screens/ResultScreen.h"

namespace Trickfield {

ResultScreen& BuildResultScreen(SceneContext& context) {
    engine::SceneObject& root = UiKit::PanelRoot(context.menuCanvas, "ResultScreen");
    root.SetActive(false);
    ResultScreen& screen = root.AddComponent<ResultScreen>();

    engine::SceneObject& card =
        UiKit::Panel(root, "resultCard", {0.5f, 0.58f}, {900.0f, 700.0f}).gameObject();
    UiKit::Label(card, "title", "Well done!", {0.5f, 0.82f}, {800.0f, 140.0f}, "panelTitle");
    // Empty until the screen writes the result into it; only the "Well done!" title is fixed.
    screen.resultsText =
        &UiKit::Label(card, "resultsText", "", {0.5f, 0.42f}, {800.0f, 360.0f}, "panelBody");
    engine::SceneObject& vfx = UiKit::Stretch(root, "vfx");
    vfx.AddComponent<engine::ParticleEffect>();
    // The effect is switched off separately from the root, so showing the screen does not start it
    // by itself.
    vfx.SetActive(false);
    screen.vfx = &vfx;
    UiKit::Button(root, std::string(ConstantStorage::homeButton), "Home",
                  {screen, &ResultScreen::OnHomeButton}, {0.5f, 0.2f}, {420.0f, 150.0f});

    context.screens.push_back(&screen);
    return screen;
}

}  // namespace Trickfield
