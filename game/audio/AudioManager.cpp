/*
 * Routes music and effects to three channels. An effect is looked up by its type in allAudioFiles
 * and played once on a channel, while a change of game state runs UpdateBGM, which picks a clip
 * and restarts the music only if the clip differs. Start applies the stored volumes, and AttachTo
 * has to be called before state changes reach the music. A missing channel, row or clip means
 * silence, not an error.
 */
#include "game/audio/AudioManager.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/services/Services.h"
#include "engine/store/SettingsStore.h"
#include "game/core/ConstantStorage.h"
#include "game/core/GameManager.h"

namespace Trickfield {

namespace {

// Music never plays louder than half volume, whatever the slider says.
constexpr float kLoudestMusic = 0.5f;
constexpr float kDefaultMusicVolume = 0.5f;
constexpr float kDefaultSoundVolume = 1.0f;
constexpr std::string_view kDelayedPlay = "delayAudio";

// A stored volume as a channel can play it: held within 0 .. 1, and the default when the stored
// value is no number at all.
float StoredVolume(const engine::SettingsStore& settings, std::string_view key, float fallback) {
    // The NaN test is needed because std::clamp would hand NaN straight back. A stored 1.7 becomes
    // 1.0 and a stored -0.2 becomes 0.0.
    const float value = settings.GetFloat(key, fallback);
    return std::isnan(value) ? fallback : std::clamp(value, 0.0f, 1.0f);
}

void SetVolume(engine::AudioChannel* channel, float volume) {
    if (channel != nullptr) {
        channel->volume = volume;
    }
}

void PlayOnce(engine::AudioChannel* channel, const std::shared_ptr<const engine::AudioClip>& clip) {
    if (channel != nullptr && clip) {
        channel->PlayOneShot(clip);
    }
}

}  // namespace

void AudioManager::Start() {
    const auto& settings = services().settings();
    AdjustMusicVolume(StoredVolume(settings, ConstantStorage::musicVolume, kDefaultMusicVolume));
    const float sound = StoredVolume(settings, ConstantStorage::soundVolume, kDefaultSoundVolume);
    AdjustSoundVolume(sound);
    AdjustOtherAudioSources(sound);
}

void AudioManager::AdjustMusicVolume(float val) {
    // A cap, not a scale: 0.3 stays 0.3, while 0.8 plays at 0.5, so the upper half of the range
    // all sounds the same.
    SetVolume(bgMusic, std::min(val, kLoudestMusic));
}

void AudioManager::AdjustSoundVolume(float val) {
    SetVolume(horseMovement, val);
    SetVolume(oneShotAudios, val);
}

// AdjustSoundVolume does not reach these channels, so a change of the sound volume needs both
// calls, as in Start.
void AudioManager::AdjustOtherAudioSources(float val) {
    for (engine::AudioChannel* channel : otherAudioSourcesSFX) {
        SetVolume(channel, val);
    }
}

// The pointer leads into allAudioFiles, so use it at once and don't keep it across a change to
// that vector.
const AudioFiles* AudioManager::FindRow(AudioTypes audioType) const {
    const auto row =
        std::find_if(allAudioFiles.begin(), allAudioFiles.end(),
                     [audioType](const AudioFiles& r) { return r.audioType == audioType; });
    return row == allAudioFiles.end() ? nullptr : &*row;
}

void AudioManager::PlayOnshotAudios(AudioTypes audioType) {
    if (const AudioFiles* row = FindRow(audioType)) {
        PlayOnce(oneShotAudios, row->clip);
    }
}

void AudioManager::PlayOnshotAudiosSoftly(AudioTypes audioType, float volumeScale) {
    const AudioFiles* row = FindRow(audioType);
    // A row can exist with an empty clip, so finding the row is not enough.
    if (row != nullptr && oneShotAudios != nullptr && row->clip) {
        oneShotAudios->PlayOneShot(row->clip, volumeScale);
    }
}

void AudioManager::PlayOnshotAudiosAlt(AudioTypes audioType) {
    if (const AudioFiles* row = FindRow(audioType)) {
        PlayOnce(horseMovement, row->clip);
    }
}

void AudioManager::PlaySoundAfterSomeTime(AudioTypes delayedAudio, float delay) {
    delayAudio = delayedAudio;
    // One delayed sound waits at a time: a second call replaces the first, and its delay counts
    // from now. The callback reads delayAudio when it fires, so an older call left pending would
    // play the newer sound early.
    CancelScheduled(kDelayedPlay);
    Schedule(kDelayedPlay, delay, [this] { PlayOnshotAudios(delayAudio); });
}

float AudioManager::GiveMeAudioDuration(AudioTypes audio) const {
    const AudioFiles* row = FindRow(audio);
    return row != nullptr && row->clip ? row->clip->length : 0.0f;
}

void AudioManager::PlayTrickCompleteAudio() {
    if (trickCompleteRandomAudios.empty()) {
        log().Warning("AudioManager: no trick-complete sounds are set, so none plays.");
        return;
    }
    // The empty case has returned above, since no index would be valid with a count of 0. With
    // three clips the index has to be 0, 1 or 2, so this relies on Range leaving out its upper
    // bound.
    const int count = static_cast<int>(trickCompleteRandomAudios.size());
    PlayOnce(oneShotAudios, trickCompleteRandomAudios[services().random().Range(0, count)]);
}

std::shared_ptr<const engine::AudioClip> AudioManager::MusicFor(GameState state) const {
    switch (state) {
        case GameState::PerformingTrick:
            return performBGM;
        case GameState::PractisingTrick:
            return practiceIdleBGM;
        // Every other state shares the normal music, Pause included, so pausing a trick leaves the
        // performance music.
        default:
            return normalBGM;
    }
}

void AudioManager::AttachTo(GameManager& manager) {
    // The old handler goes before stateToken_ is overwritten, as the token is the only means of
    // removing it. Attaching twice to the same manager therefore still leaves one handler.
    if (GameManager* previous = attachedTo_.get()) {
        previous->GameStateChanged.Remove(stateToken_);
    }
    manager.audioManager = this;
    attachedTo_ = &manager;
    stateToken_ = manager.GameStateChanged.Add([this] { UpdateBGM(); });
}

void AudioManager::OnDestroy() {
    if (GameManager* manager = attachedTo_.get()) {
        // The handler holds a bare pointer to this object, so it must not outlive it. The
        // manager's back pointer is cleared only if it still names this object, because another
        // AudioManager may have attached since.
        manager->GameStateChanged.Remove(stateToken_);
        if (manager->audioManager == this) {
            manager->audioManager = nullptr;
        }
    }
}

void AudioManager::UpdateBGM() {
    const GameManager* gameManager = GameManager::GetInstance();
    if (gameManager == nullptr) {
        log().Warning("AudioManager: there is no game manager to choose the music by.");
        return;
    }
    if (bgMusic == nullptr) {
        return;
    }
    const auto chosen = MusicFor(gameManager->gameState());
    // Compares clip identity, so going from MainMenu to DailyJournal, which share a clip, lets the
    // music run on instead of starting over.
    if (bgMusic->clip != chosen) {
        ChangeBGM(chosen);
    }
}

// Calls Play even when the clip is the one already set; the check for an unchanged clip is in
// UpdateBGM.
void AudioManager::ChangeBGM(const std::shared_ptr<const engine::AudioClip>& bgm) {
    if (bgMusic == nullptr) {
        return;
    }
    bgMusic->clip = bgm;
    bgMusic->Play();
}

}  // namespace Trickfield
