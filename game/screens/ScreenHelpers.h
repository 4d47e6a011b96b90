#pragma once

namespace engine {
class SceneObject;
}

namespace Trickfield {

// Shows or hides a scene object the screen may not have been wired with.
void SetShown(engine::SceneObject* object, bool shown);

// The button click every menu plays, when the game has a live audio manager.
void PlayButtonClick();

}  // namespace Trickfield
