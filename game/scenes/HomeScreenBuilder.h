#pragma once

namespace Trickfield {

class HomeScreen;
struct SceneContext;

// The main menu over the menu canvas: the score, the perform progress bar and the menu buttons,
// the daily button with its countdown caption, the notification mark on the progress button,
// the exit panel and the home tutorial. Appends the screen to `context.screens`.
HomeScreen& BuildHomeScreen(SceneContext& context);

}  // namespace Trickfield
