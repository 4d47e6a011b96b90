/*
 * Plays a main clip and overlapping one-shots by storing only start times on the mixer's playback
 * clock. Positions and endings are worked out from that clock on demand, so nothing has to advance
 * per frame. Enabling attaches the channel to the mixer before any play-on-enable; disabling drops
 * all sounds, then detaches.
 */
#include "engine/audio/AudioChannel.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/ClipMixing.h"
#include "engine/scene/SceneObject.h"
#include "engine/services/Services.h"

namespace engine {

AudioMixer& AudioChannel::mixer() const {
    return services().Service<AudioMixer>();
}

void AudioChannel::OnEnable() {
    mixer().Attach(*this);
    if (playOnEnable) {
        Play();
    }
}

void AudioChannel::OnDisable() {
    Stop();
    oneShots_.clear();
    mixer().Detach(*this);
}

void AudioChannel::OnDestroy() {
    mixer().Detach(*this);
}

void AudioChannel::Play() {
    if (!clip) {
        playing_ = false;
        return;
    }
    playing_ = true;
    startedAt_ = mixer().playbackTime();
    mixer().Record(gameObject().name(), *clip, volume, false, loop);
}

void AudioChannel::Stop() {
    playing_ = false;
}

void AudioChannel::PlayOneShot(const std::shared_ptr<const AudioClip>& oneShot, float volumeScale) {
    if (!oneShot) {
        return;
    }
    const double now = mixer().playbackTime();
    // Finished one-shots are dropped only here and on disable, so other readers of the list must
    // expect expired entries.
    std::erase_if(oneShots_,
                  [now](const OneShot& shot) { return now - shot.startedAt >= shot.clip->length; });
    oneShots_.push_back(OneShot{oneShot, volumeScale, now});
    mixer().Record(gameObject().name(), *oneShot, volume * volumeScale, true, false);
}

double AudioChannel::Elapsed() const {
    return mixer().playbackTime() - startedAt_;
}

bool AudioChannel::isPlaying() const {
    if (!playing_ || !clip) {
        return false;
    }
    // A clip that runs out leaves playing_ set; a 2 s one-shot clip reads as stopped from exactly
    // 2 s.
    return loop || Elapsed() < clip->length;
}

double AudioChannel::playbackPosition() const {
    if (!isPlaying()) {
        return 0.0;
    }
    const double elapsed = Elapsed();
    // A 2 s loop at 5 s elapsed gives 1 s; the length check avoids fmod by zero, which yields NaN.
    return loop && clip->length > 0.0f ? std::fmod(elapsed, static_cast<double>(clip->length))
                                       : elapsed;
}

std::vector<AudioChannel::OneShot> AudioChannel::oneShotsPlaying() const {
    std::vector<OneShot> sounding;
    const double now = mixer().playbackTime();
    for (const OneShot& shot : oneShots_) {
        if (now - shot.startedAt < shot.clip->length) {
            sounding.push_back(shot);
        }
    }
    return sounding;
}

void AudioChannel::MixInto(std::span<float> out, int outChannels, int outRate, double from) const {
    const float gain = std::clamp(volume, 0.0f, 1.0f);
    // Tests playing_ rather than isPlaying(), so MixClip can receive a position past the clip's
    // end.
    if (playing_ && clip) {
        MixClip(*clip, from - startedAt_, loop, gain, out, outChannels, outRate);
    }
    for (const OneShot& shot : oneShots_) {
        MixClip(*shot.clip, from - shot.startedAt, false, gain * std::clamp(shot.scale, 0.0f, 1.0f),
                out, outChannels, outRate);
    }
}

}  // namespace engine
