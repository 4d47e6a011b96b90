#pragma once

namespace engine {
class SceneObject;
}  // namespace engine

namespace Trickfield {

class AudioManager;

// Gives `owner` an AudioManager with its three channels on child objects named after the fields
// ("bgMusic", "horseMovement", "oneShotAudios"); the music channel loops. The table and the music
// clips are filled separately (LoadSoundTable). Call it inside the scene builder's batch so the
// manager wakes with its references set.
AudioManager& AddAudioManager(engine::SceneObject& owner);

}  // namespace Trickfield
