#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine {

class AudioChannel;
class Services;
struct AudioClip;

// Mixes the enabled channels into samples for an output (see engine/audio/openal/AudioOutput.h),
// and keeps a record of every sound started (which clip, on which channel, how loud, one-shot or
// not) and can say what is audible right now, which is all a headless run needs. Pausing
// silences everything and stops the playback clock, so sounds resume where they were.
class AudioMixer {
public:
    explicit AudioMixer(Services& services);

    struct Played {
        std::string channel;  // the playing channel's object name
        std::string clip;
        float volume = 0.0f;
        bool oneShot = false;
        bool loop = false;
        double time = 0.0;  // game time when it started
        std::int64_t frame = 0;
    };

    // One sound being heard now, at the channel's current volume.
    struct Voice {
        std::string channel;
        std::string clip;
        float volume = 0.0f;
        bool oneShot = false;
    };

    void Record(const std::string& channel, const AudioClip& clip, float volume, bool oneShot,
                bool loop);
    const std::vector<Played>& played() const { return played_; }
    void ClearRecord() { played_.clear(); }

    // Everything audible at this moment, channel by channel in the order they were enabled;
    // nothing while paused.
    std::vector<Voice> Audible() const;

    void SetPaused(bool paused);
    bool paused() const { return paused_; }

    // Seconds of playback so far: real time that stands still while the mixer is paused. Channels
    // measure how far their clips have got against it.
    double playbackTime() const;

    // Mixes every enabled channel over the stretch of playback that starts at `from` (seconds on
    // the playback clock) into `out`: interleaved frames of `channels` (1 or 2) at `sampleRate`,
    // clamped to -1..1; silence while paused. Allocates nothing, so an output can call it every
    // frame.
    void Render(std::span<float> out, int channels, int sampleRate, double from) const;

    // Channels join while enabled.
    void Attach(AudioChannel& channel);
    void Detach(AudioChannel& channel);

private:
    Services& services_;
    std::vector<Played> played_;
    std::vector<AudioChannel*> channels_;
    bool paused_ = false;
    double pausedAt_ = 0.0;
    double pausedTotal_ = 0.0;
};

}  // namespace engine
