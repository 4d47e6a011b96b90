#pragma once

namespace Trickfield {

class AllTricksStatusScreen;
struct SceneContext;

// The progress screen over the menu canvas: one card per catalogue trick (as the game manager
// holds it when this runs) on a snap scroller, the progress bar, the total, the unlock notice
// and the back button. Build it after the game manager has its catalogue. Appends the screen to
// `context.screens`.
AllTricksStatusScreen& BuildAllTricksStatusScreen(SceneContext& context);

}  // namespace Trickfield
