#pragma once

namespace Trickfield {

class SettingsScreen;
struct SceneContext;

// The settings page over the menu canvas: both volume sliders, the version, the two legal notices
// (texts from assets/Legal) with their close buttons, the settings tutorial and the tutorial
// pictures. Appends the screen to `context.screens`.
SettingsScreen& BuildSettingsScreen(SceneContext& context);

}  // namespace Trickfield
