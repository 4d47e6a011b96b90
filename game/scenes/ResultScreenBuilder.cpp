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
    engine::SceneObject& root = UiKit::Stretch(context.menuCanvas, "ResultScreen");
    root.SetActive(false);
    ResultScreen& screen = root.AddComponent<ResultScreen>();

    UiKit::Label(root, "title", "Well done!", {0.5f, 0.75f}, {900.0f, 160.0f});
    screen.resultsText = &UiKit::Label(root, "resultsText", "", {0.5f, 0.55f}, {900.0f, 300.0f});
    engine::SceneObject& vfx = UiKit::Stretch(root, "vfx");
    vfx.AddComponent<engine::ParticleEffect>();
    vfx.SetActive(false);
    screen.vfx = &vfx;
    UiKit::Button(root, std::string(ConstantStorage::homeButton), "Home", &screen, {0.5f, 0.2f},
                  {400.0f, 140.0f});

    context.screens.push_back(&screen);
    return screen;
}

}  // namespace Trickfield
