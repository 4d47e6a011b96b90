/*
 * Builds a small scene for audio tests on top of the engine fixture: a game manager, an audio
 * manager attached to it, and made-up clips in place of the shipped sounds. Tests build first,
 * advance frames by a number of seconds, then read the mixer's record of started sounds. Settings
 * that should count at start-up have to be stored before the first frame runs.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/audio/AudioChannel.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "game/audio/AddAudioManager.h"
#include "game/audio/AudioManager.h"
#include "game/core/GameManager.h"

namespace Trickfield {

// Carries a name and a length but no samples, which is enough for tests that look at the mixer's
// records and not at rendered sound.
inline std::shared_ptr<const engine::AudioClip> TestClip(std::string name, float length) {
    auto clip = std::make_shared<engine::AudioClip>();
    clip->name = std::move(name);
    clip->length = length;
    return clip;
}

// A game manager and an audio manager with small made-up clips, one extra effect channel, and
// the first frame run (so the stored volumes are applied).
class AudioManagerFixture : public EngineFixture {
protected:
    void Build() {
        auto batch = scene().BeginBatch();
        gameManager_ = &scene().CreateObject("GameManager").AddComponent<GameManager>();
        audio_ = &AddAudioManager(scene().CreateObject("AudioManager"));
        audio_->AttachTo(*gameManager_);
        other_ = &scene().CreateObject("crowd").AddComponent<engine::AudioChannel>();
        audio_->otherAudioSourcesSFX = {other_};
        // Two rows share Horse_neigh with different lengths, and Drop has no clip, so lookups that
        // take the wrong row or trust the pointer show up.
        audio_->allAudioFiles = {
            {"click", AudioTypes::UI_button_click, TestClip("click", 0.1f)},
            {"neigh", AudioTypes::Horse_neigh, TestClip("neigh", 2.5f)},
            {"snort", AudioTypes::Horse_snort, TestClip("snort", 0.75f)},
            {"second neigh", AudioTypes::Horse_neigh, TestClip("neigh, later row", 9.0f)},
            {"unrecorded", AudioTypes::Drop, nullptr},
        };
        audio_->normalBGM = TestClip("normal", 60.0f);
        audio_->practiceIdleBGM = TestClip("practice", 60.0f);
        audio_->performBGM = TestClip("perform", 60.0f);
    }

    void BuildAndStart() {
        Build();
        Frames(1);
    }

    // Counts 60 frames to the second and rounds to the nearest, so a product such as 32.9999 still
    // gives 33 frames and not 32.
    void Seconds(double seconds) { Frames(static_cast<int>(seconds * 60.0 + 0.5)); }

    engine::AudioMixer& mixer() { return services().Service<engine::AudioMixer>(); }

    // "channel:clip" of every sound started so far.
    std::vector<std::string> Played() {
        std::vector<std::string> played;
        for (const auto& sound : mixer().played()) {
            played.push_back(sound.channel + ":" + sound.clip);
        }
        return played;
    }

    // Plain pointers to components that live in the scene; null until Build has run.
    GameManager* gameManager_ = nullptr;
    AudioManager* audio_ = nullptr;
    engine::AudioChannel* other_ = nullptr;
};

}  // namespace Trickfield
