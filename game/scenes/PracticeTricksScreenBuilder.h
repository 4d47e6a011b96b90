#pragma once

namespace Trickfield {

class PracticeTricksScreen;
struct SceneContext;

// The practice list over the menu canvas: the scrolling rows (built from a row recipe each time
// the list is shown), its arrows, the back button and a perform button that the home screen
// handles. Appends the screen to `context.screens`.
PracticeTricksScreen& BuildPracticeTricksScreen(SceneContext& context);

}  // namespace Trickfield
