#pragma once

namespace engine {
class SceneObject;
}  // namespace engine

namespace Trickfield {

class GamePlayScreen;

// The practice's gesture hints, drawn as the tutorial's pages draw them (the theme's gold with a
// light rim and a soft shadow): an arrow with a head that glides the way to swipe, a circling
// arrow, a breathing tap ring, a rocking phone with shake lines. They sit low on the screen,
// where the thumb is, clear of the rider. Also the tilt mark shown with the balancing lesson.
void BuildGestureHints(GamePlayScreen& screen, engine::SceneObject& root);

}  // namespace Trickfield
