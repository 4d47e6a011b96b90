#pragma once

namespace Trickfield {

class PracticeTrickPopUp;
struct SceneContext;

// The new-trick popup over the menu canvas: the trick's picture and name in one row, and the
// "PracticeNow" and "TryLater" buttons. Appends the popup to `context.popups`.
PracticeTrickPopUp& BuildPracticeTrickPopUp(SceneContext& context);

}  // namespace Trickfield
