#pragma once

#include <memory>
#include <span>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/scene/Component.h"

namespace engine {

class AudioMixer;

// A sound source: one clip that plays (looping or not) at a volume, plus any number of
// overlapping one-shots. Volume changes apply at once to everything the channel is playing.
// Disabling the channel silences it.
class AudioChannel : public Component {
public:
    std::shared_ptr<const AudioClip> clip;
    float volume = 1.0f;  // 0 silent .. 1 full
    bool loop = false;
    bool playOnEnable = false;  // starts `clip` whenever the channel becomes enabled

    struct OneShot {
        std::shared_ptr<const AudioClip> clip;
        float scale = 1.0f;
        double startedAt = 0.0;  // on the mixer's playback clock
    };

    // Starts `clip` from the beginning.
    void Play();
    void Stop();
    // Plays another clip over whatever is playing, at volume x scale.
    void PlayOneShot(const std::shared_ptr<const AudioClip>& oneShot, float volumeScale = 1.0f);
    // Whether the main clip is playing (a non-looping clip stops after its length).
    bool isPlaying() const;
    // Seconds into the main clip (wrapped for a looping one); 0 when it is not playing.
    double playbackPosition() const;
    // The one-shots still sounding.
    std::vector<OneShot> oneShotsPlaying() const;
    // Adds what the channel sounds from `from` on the mixer's playback clock into `out`
    // (interleaved frames of `outChannels` at `outRate`), at its current volume. Allocates
    // nothing, so it can run every frame.
    void MixInto(std::span<float> out, int outChannels, int outRate, double from) const;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    AudioMixer& mixer() const;
    double Elapsed() const;

    bool playing_ = false;
    double startedAt_ = 0.0;
    std::vector<OneShot> oneShots_;
};

}  // namespace engine
