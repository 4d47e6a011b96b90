#pragma once

namespace Trickfield {

class RoutienScreen;
struct SceneContext;

// The routine builder over the menu canvas: the hint line, the five slots "Slot1" to "Slot5",
// the scrolling list of ready tricks (built from an item recipe each time the screen is shown),
// its arrows, the ready and back buttons. Appends the screen to `context.screens`.
RoutienScreen& BuildRoutienScreen(SceneContext& context);

}  // namespace Trickfield
