#pragma once

#include <memory>
#include <span>
#include <string>

namespace engine {

class AudioMixer;
class Log;

// Plays an engine's AudioMixer through OpenAL Soft: the music loop, the one-shots, the volumes
// and pause-all, as the mixer mixes them.
//
//   AudioOutput output(engine.Service<AudioMixer>(), engine.log());
//   while (running) {
//       engine.Step(frameTime);
//       output.Pump();  // once per frame, after the frame
//   }
//
// Each Pump mixes the playback time that has passed since the one before (in blocks of
// kBlockFrames, stereo, at the device's rate) and queues it on the device, a little ahead of
// what it plays; after the first block the device runs about kLeadBlocks blocks behind the game.
// Pausing the mixer stops the sound at once; when the mixer resumes, so does the sound, from
// where it was. A device that ran dry (a stalled frame) starts again on the next Pump.
//
// Without a sound device the game still runs: the output logs one line, stays silent and every
// call does nothing. The output belongs to the thread that pumps it, and must not outlive the
// mixer.
class AudioOutput {
public:
    static constexpr int kChannels = 2;
    static constexpr int kBlockFrames = 512;
    static constexpr int kLeadBlocks = 6;
    static constexpr int kBlocks = 32;

    // Opens the named device, or the system's default one when `device` is empty.
    AudioOutput(AudioMixer& mixer, Log& log, const std::string& device = {});
    // A loopback device (OpenAL Soft's ALC_SOFT_loopback): it plays nothing aloud and renders to
    // memory when asked (RenderLoopback), at `sampleRate`; for tests and recordings.
    static std::unique_ptr<AudioOutput> Loopback(AudioMixer& mixer, Log& log, int sampleRate);
    ~AudioOutput();

    AudioOutput(const AudioOutput&) = delete;
    AudioOutput& operator=(const AudioOutput&) = delete;

    // Whether a device is open (and sound can be heard).
    bool isOpen() const;
    // The device's rate (0 without a device).
    int sampleRate() const;

    // Mixes and queues the playback time since the last call; once per frame.
    void Pump();

    // Loopback only: renders the next out.size() / kChannels frames the device plays into
    // `out`, synchronously, as interleaved stereo. Returns false for any other output.
    bool RenderLoopback(std::span<float> out);

    // Blocks queued on the device and not yet played.
    int queuedBlocks() const;

private:
    struct Device;
    AudioOutput(AudioMixer& mixer, Log& log, std::unique_ptr<Device> device);

    void Reclaim();
    void Queue(std::span<const float> block);
    void StopAtOnce();
    void Restart();

    AudioMixer& mixer_;
    Log& log_;
    std::unique_ptr<Device> device_;
};

}  // namespace engine
