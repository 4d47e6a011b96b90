/*
 * Keeps a list of non-owned channels and a playback clock, and answers from them what is heard now
 * and what an output should play. Audible and Render walk the list in the order channels were
 * attached and give no sound while paused. SetPaused maintains the figures that playbackTime
 * subtracts from unscaled time.
 */
#include "engine/audio/AudioMixer.h"

#include <algorithm>

#include "engine/audio/AudioChannel.h"
#include "engine/audio/AudioClip.h"
#include "engine/scene/SceneObject.h"
#include "engine/services/Services.h"
#include "engine/time/Time.h"

namespace engine {

AudioMixer::AudioMixer(Services& services) : services_(services) {}

void AudioMixer::Record(const std::string& channel, const AudioClip& clip, float volume,
                        bool oneShot, bool loop) {
    played_.push_back(Played{channel, clip.name, volume, oneShot, loop, services_.time().time(),
                             services_.time().frameCount()});
}

std::vector<AudioMixer::Voice> AudioMixer::Audible() const {
    std::vector<Voice> voices;
    if (paused_) {
        return voices;
    }
    for (const AudioChannel* channel : channels_) {
        const std::string& name = channel->gameObject().name();
        const float volume = std::clamp(channel->volume, 0.0f, 1.0f);
        if (channel->isPlaying()) {
            voices.push_back(Voice{name, channel->clip->name, volume, false});
        }
        // One-shots are listed even when the channel's own clip is not playing.
        for (const auto& oneShot : channel->oneShotsPlaying()) {
            voices.push_back(Voice{name, oneShot.clip->name,
                                   std::clamp(volume * oneShot.scale, 0.0f, 1.0f), true});
        }
    }
    return voices;
}

void AudioMixer::SetPaused(bool paused) {
    // A repeated pause would move pausedAt_ forward, and a repeated resume would count the same
    // pause twice.
    if (paused == paused_) {
        return;
    }
    const double now = services_.time().unscaledTime();
    if (paused) {
        pausedAt_ = now;
    } else {
        // Paused at 10 s and resumed at 14 s adds 4, so at 15 s of real time the clock reads 11.
        pausedTotal_ += now - pausedAt_;
    }
    paused_ = paused;
}

double AudioMixer::playbackTime() const {
    const double now = paused_ ? pausedAt_ : services_.time().unscaledTime();
    return now - pausedTotal_;
}

void AudioMixer::Render(std::span<float> out, int channels, int sampleRate, double from) const {
    std::fill(out.begin(), out.end(), 0.0f);
    if (paused_) {
        return;
    }
    for (const AudioChannel* channel : channels_) {
        channel->MixInto(out, channels, sampleRate, from);
    }
    // Clamped only after every channel is summed: 0.8 + 0.7 - 0.6 gives 0.9, where clamping along
    // the way would give 0.4.
    for (float& sample : out) {
        sample = std::clamp(sample, -1.0f, 1.0f);
    }
}

void AudioMixer::Attach(AudioChannel& channel) {
    // A channel listed twice would be mixed twice.
    if (std::find(channels_.begin(), channels_.end(), &channel) == channels_.end()) {
        channels_.push_back(&channel);
    }
}

void AudioMixer::Detach(AudioChannel& channel) {
    std::erase(channels_, &channel);
}

}  // namespace engine
