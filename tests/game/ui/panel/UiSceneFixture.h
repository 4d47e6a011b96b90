#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "EngineFixture.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/fx/ParticleEffect.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "game/audio/AddAudioManager.h"
#include "game/audio/AudioManager.h"
#include "game/core/GameManager.h"

namespace Trickfield {

// What every UI scene needs around its panels: a game manager with both canvases and the
// screen-change effect, an audio manager that knows the click sound, and an event system.
class UiSceneFixture : public EngineFixture {
protected:
    // Call inside the scene builder's batch.
    void AddGameServices() {
        gameManager_ = &scene().CreateObject("GameManager").AddComponent<GameManager>();
        transition_ =
            &scene().CreateObject("screenTranstion").AddComponent<engine::ParticleEffect>();
        cameraObject_ = &scene().CreateObject("cameraObject");
        cameraObject_->SetActive(false);
        mainCanvas_ = &scene().CreateUIObject("mainCanvas").AddComponent<engine::Canvas>();
        gameManager_->screenTranstion = transition_;
        gameManager_->cameraObject = cameraObject_;
        gameManager_->mainCanvas = mainCanvas_;

        audio_ = &AddAudioManager(scene().CreateObject("AudioManager"));
        auto click = std::make_shared<engine::AudioClip>();
        click->name = "click";
        click->length = 0.1f;
        audio_->allAudioFiles = {{"click", AudioTypes::UI_button_click, click}};
        audio_->AttachTo(*gameManager_);

        events_ = &scene().CreateObject("EventSystem").AddComponent<engine::EventSystem>();
    }

    // Clicks the button on the named object the way a finger would; false when it was refused.
    bool Click(std::string_view name) {
        engine::SceneObject* object = scene().FindIncludingInactive(name);
        EXPECT_NE(object, nullptr) << "no object named " << name;
        return object != nullptr && events_->Click(*object);
    }

    // "channel:clip" of every sound started so far.
    std::vector<std::string> Sounds() {
        std::vector<std::string> sounds;
        for (const auto& sound : services().Service<engine::AudioMixer>().played()) {
            sounds.push_back(sound.channel + ":" + sound.clip);
        }
        return sounds;
    }

    double timeScale() const { return services().time().timeScale(); }

    GameManager* gameManager_ = nullptr;
    engine::ParticleEffect* transition_ = nullptr;
    engine::SceneObject* cameraObject_ = nullptr;
    engine::Canvas* mainCanvas_ = nullptr;
    AudioManager* audio_ = nullptr;
    engine::EventSystem* events_ = nullptr;
};

}  // namespace Trickfield
