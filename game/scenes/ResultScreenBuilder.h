#pragma once

namespace Trickfield {

class ResultScreen;
struct SceneContext;

// The result screen over the menu canvas: the earned-points line, the celebration and the home
// button. Appends the screen to `context.screens`.
ResultScreen& BuildResultScreen(SceneContext& context);

}  // namespace Trickfield
