#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioChannel.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/core/AllEnums.h"

namespace Trickfield {

class GameManager;

// One row of the sound table.
struct AudioFiles {
    std::string name;  // the authors' label; not read by the game
    AudioTypes audioType = AudioTypes::UI_button_click;
    std::shared_ptr<const engine::AudioClip> clip;
};

// Plays all music and sound effects: music chosen by the game state, effects by identity, at the
// volumes kept in the settings store.
class AudioManager : public engine::Component {
public:
    std::vector<AudioFiles> allAudioFiles;
    engine::AudioChannel* bgMusic = nullptr;
    engine::AudioChannel* horseMovement = nullptr;
    engine::AudioChannel* oneShotAudios = nullptr;
    std::vector<engine::AudioChannel*> otherAudioSourcesSFX;
    std::vector<std::shared_ptr<const engine::AudioClip>> trickCompleteRandomAudios;
    std::shared_ptr<const engine::AudioClip> practiceIdleBGM;
    std::shared_ptr<const engine::AudioClip> performBGM;
    std::shared_ptr<const engine::AudioClip> normalBGM;
    AudioTypes delayAudio = AudioTypes::UI_button_click;

    // Becomes the game manager's audio manager and changes the music with its game state.
    void AttachTo(GameManager& manager);
    void AdjustMusicVolume(float val);
    void AdjustSoundVolume(float val);
    void AdjustOtherAudioSources(float val);
    void PlayOnshotAudios(AudioTypes audioType);
    // The same at a share of the sound volume, for sounds that should only be noticed.
    void PlayOnshotAudiosSoftly(AudioTypes audioType, float volumeScale);
    void PlayOnshotAudiosAlt(AudioTypes audioType);
    void PlaySoundAfterSomeTime(AudioTypes delayedAudio, float delay);
    float GiveMeAudioDuration(AudioTypes audio) const;
    void PlayTrickCompleteAudio();
    void UpdateBGM();
    void ChangeBGM(const std::shared_ptr<const engine::AudioClip>& bgm);

    // The first row of the table for this sound; nullptr when it has none.
    const AudioFiles* FindRow(AudioTypes audioType) const;
    // The music that belongs to a game state.
    std::shared_ptr<const engine::AudioClip> MusicFor(GameState state) const;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    engine::Ref<GameManager> attachedTo_;
    engine::EventToken stateToken_ = 0;
};

}  // namespace Trickfield
