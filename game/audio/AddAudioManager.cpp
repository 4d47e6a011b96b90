#include "game/audio/AddAudioManager.h"

#include <string>

#include "engine/audio/AudioChannel.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "game/audio/AudioManager.h"

namespace Trickfield {

namespace {

engine::AudioChannel& AddChannel(engine::SceneObject& owner, std::string name) {
    engine::SceneObject& child = owner.scene().CreateObject(std::move(name), &owner.transform());
    return child.AddComponent<engine::AudioChannel>();
}

}  // namespace

AudioManager& AddAudioManager(engine::SceneObject& owner) {
    auto& manager = owner.AddComponent<AudioManager>();
    manager.bgMusic = &AddChannel(owner, "bgMusic");
    manager.bgMusic->loop = true;
    // The first music can start before the stored volumes are applied on the first frame; it
    // starts at the default music volume, never above the music's cap.
    manager.bgMusic->volume = 0.5f;
    manager.horseMovement = &AddChannel(owner, "horseMovement");
    manager.oneShotAudios = &AddChannel(owner, "oneShotAudios");
    return manager;
}

}  // namespace Trickfield
