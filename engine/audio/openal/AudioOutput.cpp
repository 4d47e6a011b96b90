#include "engine/audio/openal/AudioOutput.h"

#include <AL/al.h>
#include <AL/alc.h>
#if __has_include(<AL/alext.h>)
#include <AL/alext.h>
#else
// The browser's OpenAL (emscripten's, on Web Audio) has no extension header and none of these
// extensions; they only need to compile, since the output asks for each before using it.
#define AL_DIRECT_CHANNELS_SOFT 0x1033
#define ALC_FORMAT_CHANNELS_SOFT 0x1990
#define ALC_FORMAT_TYPE_SOFT 0x1991
#define ALC_STEREO_SOFT 0x1501
#define ALC_FLOAT_SOFT 0x1406
using LPALCLOOPBACKOPENDEVICESOFT = ALCdevice* (*)(const ALCchar*);
using LPALCRENDERSAMPLESSOFT = void (*)(ALCdevice*, ALCvoid*, ALCsizei);
#endif

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/audio/AudioMixer.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

constexpr int kFallbackRate = 44100;

template <typename Function>
Function Extension(ALCdevice* device, const char* name) {
    return reinterpret_cast<Function>(alcGetProcAddress(device, name));
}

}  // namespace

// The OpenAL objects of one open device, and what the output keeps between pumps.
struct AudioOutput::Device {
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    LPALCRENDERSAMPLESSOFT renderSamples = nullptr;  // a loopback device's
    int rate = 0;

    ALuint source = 0;
    std::array<ALuint, kBlocks> buffers{};
    std::array<ALuint, kBlocks> free{};
    int freeCount = 0;
    ALenum format = AL_FORMAT_STEREO16;
    bool floatSamples = false;
    std::vector<float> mix = std::vector<float>(kBlockFrames * kChannels);
    std::vector<ALshort> pcm = std::vector<ALshort>(kBlockFrames * kChannels);

    double start = 0.0;         // the playback time of the first frame
    std::int64_t rendered = 0;  // frames mixed so far
    bool paused = false;

    Device(ALCdevice* openedDevice, ALCcontext* createdContext)
        : device(openedDevice), context(createdContext) {}
    Device(const Device&) = delete;
    Device& operator=(const Device&) = delete;

    ~Device() {
        MakeCurrent();
        if (source != 0) {
            alSourceStop(source);
            alSourcei(source, AL_BUFFER, 0);
            alDeleteSources(1, &source);
            alDeleteBuffers(kBlocks, buffers.data());
        }
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(context);
        alcCloseDevice(device);
    }

    // OpenAL's calls act on the current context, which is the process's: every entry point makes
    // this output's context current first, so several outputs can live side by side.
    void MakeCurrent() const { alcMakeContextCurrent(context); }

    // Creates the streaming source and its buffers; false when OpenAL refuses.
    bool Prepare() {
        MakeCurrent();
        alGetError();
        alGenSources(1, &source);
        if (alGetError() != AL_NO_ERROR) {
            source = 0;
            return false;
        }
        alGenBuffers(kBlocks, buffers.data());
        if (alGetError() != AL_NO_ERROR) {
            alDeleteSources(1, &source);
            source = 0;
            return false;
        }
        free = buffers;
        freeCount = kBlocks;
        // The mix is already stereo: it goes straight to the speakers, not placed in space.
        alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
        alSource3f(source, AL_POSITION, 0.0f, 0.0f, 0.0f);
        if (alIsExtensionPresent("AL_SOFT_direct_channels")) {
            alSourcei(source, AL_DIRECT_CHANNELS_SOFT, AL_TRUE);
        }
        if (alIsExtensionPresent("AL_EXT_FLOAT32")) {
            format = alGetEnumValue("AL_FORMAT_STEREO_FLOAT32");
            floatSamples = true;
        }
        return alGetError() == AL_NO_ERROR;
    }

    int Queued() const {
        ALint queued = 0;
        alGetSourcei(source, AL_BUFFERS_QUEUED, &queued);
        return queued;
    }

    ALint State() const {
        ALint state = 0;
        alGetSourcei(source, AL_SOURCE_STATE, &state);
        return state;
    }
};

AudioOutput::AudioOutput(AudioMixer& mixer, Log& log, const std::string& device)
    : AudioOutput(mixer, log, [&]() -> std::unique_ptr<Device> {
          ALCdevice* opened = alcOpenDevice(device.empty() ? nullptr : device.c_str());
          if (opened == nullptr) {
              return nullptr;
          }
          ALCcontext* context = alcCreateContext(opened, nullptr);
          if (context == nullptr) {
              alcCloseDevice(opened);
              return nullptr;
          }
          auto made = std::make_unique<Device>(opened, context);
          made->MakeCurrent();
          ALCint rate = 0;
          alcGetIntegerv(opened, ALC_FREQUENCY, 1, &rate);
          made->rate = rate > 0 ? rate : kFallbackRate;
          return made;
      }()) {
    if (!device_) {
        log_.Warning("No sound device could be opened (" +
                     (device.empty() ? std::string("the default device") : "\"" + device + "\"") +
                     "); the game plays on without sound.");
    }
}

std::unique_ptr<AudioOutput> AudioOutput::Loopback(AudioMixer& mixer, Log& log, int sampleRate) {
    std::unique_ptr<Device> made;
    if (alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) {
        const auto open =
            Extension<LPALCLOOPBACKOPENDEVICESOFT>(nullptr, "alcLoopbackOpenDeviceSOFT");
        ALCdevice* opened = open != nullptr ? open(nullptr) : nullptr;
        if (opened != nullptr) {
            const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT,
                                         ALC_STEREO_SOFT,
                                         ALC_FORMAT_TYPE_SOFT,
                                         ALC_FLOAT_SOFT,
                                         ALC_FREQUENCY,
                                         sampleRate,
                                         0};
            ALCcontext* context = alcCreateContext(opened, attributes);
            if (context != nullptr) {
                made = std::make_unique<Device>(opened, context);
                made->rate = sampleRate;
                made->renderSamples =
                    Extension<LPALCRENDERSAMPLESSOFT>(opened, "alcRenderSamplesSOFT");
            } else {
                alcCloseDevice(opened);
            }
        }
    }
    if (!made || made->renderSamples == nullptr) {
        log.Warning("OpenAL has no loopback device at " + std::to_string(sampleRate) +
                    " Hz; nothing is rendered.");
        made.reset();
    }
    return std::unique_ptr<AudioOutput>(new AudioOutput(mixer, log, std::move(made)));
}

AudioOutput::AudioOutput(AudioMixer& mixer, Log& log, std::unique_ptr<Device> device)
    : mixer_(mixer), log_(log), device_(std::move(device)) {
    if (device_ && !device_->Prepare()) {
        log_.Warning("The sound device refused a stream; the game plays on without sound.");
        device_.reset();
    }
    if (device_) {
        device_->start = mixer_.playbackTime();
    }
}

AudioOutput::~AudioOutput() = default;

bool AudioOutput::isOpen() const {
    return device_ != nullptr;
}

int AudioOutput::sampleRate() const {
    return device_ ? device_->rate : 0;
}

int AudioOutput::queuedBlocks() const {
    if (!device_) {
        return 0;
    }
    device_->MakeCurrent();
    ALint processed = 0;
    alGetSourcei(device_->source, AL_BUFFERS_PROCESSED, &processed);
    return device_->Queued() - processed;
}

void AudioOutput::Reclaim() {
    Device& out = *device_;
    ALint processed = 0;
    alGetSourcei(out.source, AL_BUFFERS_PROCESSED, &processed);
    processed = std::clamp(processed, 0, kBlocks - out.freeCount);
    if (processed > 0) {
        alSourceUnqueueBuffers(out.source, processed, out.free.data() + out.freeCount);
        out.freeCount += processed;
    }
}

void AudioOutput::Queue(std::span<const float> block) {
    Device& out = *device_;
    const ALuint buffer = out.free[--out.freeCount];
    if (out.floatSamples) {
        alBufferData(buffer, out.format, block.data(),
                     static_cast<ALsizei>(block.size() * sizeof(float)), out.rate);
    } else {
        for (std::size_t i = 0; i < block.size(); ++i) {
            out.pcm[i] = static_cast<ALshort>(std::lround(block[i] * 32767.0f));
        }
        alBufferData(buffer, out.format, out.pcm.data(),
                     static_cast<ALsizei>(out.pcm.size() * sizeof(ALshort)), out.rate);
    }
    alSourceQueueBuffers(out.source, 1, &buffer);
}

void AudioOutput::StopAtOnce() {
    Device& out = *device_;
    ALint offset = 0;
    alGetSourcei(out.source, AL_SAMPLE_OFFSET, &offset);
    // What was mixed but not heard yet is mixed again on resuming, so nothing is skipped.
    const std::int64_t unheard =
        static_cast<std::int64_t>(out.Queued()) * kBlockFrames - std::max(offset, 0);
    out.rendered = std::max<std::int64_t>(out.rendered - std::max<std::int64_t>(unheard, 0), 0);
    alSourceStop(out.source);
    Reclaim();
    Restart();
}

void AudioOutput::Restart() {
    // A stopped source counts every buffer queued on it as played at once; rewound, it waits for
    // the new ones.
    alSourceRewind(device_->source);
}

void AudioOutput::Pump() {
    if (!device_) {
        return;
    }
    Device& out = *device_;
    out.MakeCurrent();
    Reclaim();
    if (mixer_.paused()) {
        if (!out.paused) {
            StopAtOnce();
            out.paused = true;
        }
        return;
    }
    const bool resuming = out.paused;
    out.paused = false;

    const auto due = static_cast<std::int64_t>(
        std::floor((mixer_.playbackTime() - out.start) * static_cast<double>(out.rate)));
    if (out.State() == AL_STOPPED) {
        Reclaim();
        Restart();
    }
    const bool playing = out.State() == AL_PLAYING;
    // A device that ran dry (or the first pump) missed what it should have played meanwhile; it
    // is not played late. After a pause, what was not heard yet is played.
    if (!playing && !resuming && out.Queued() == 0 &&
        due - out.rendered > kLeadBlocks * kBlockFrames) {
        out.rendered = due;
    }
    while (due - out.rendered >= kBlockFrames && out.freeCount > 0) {
        mixer_.Render(out.mix, kChannels, out.rate,
                      out.start + static_cast<double>(out.rendered) / out.rate);
        Queue(out.mix);
        out.rendered += kBlockFrames;
    }
    if (due - out.rendered >= kBlockFrames) {
        // Every buffer is waiting to be played: the device is not keeping up, so what it cannot
        // take is dropped rather than piling up.
        out.rendered = due;
    }
    if (!playing && out.Queued() >= kLeadBlocks) {
        alSourcePlay(out.source);
    }
}

bool AudioOutput::RenderLoopback(std::span<float> out) {
    if (!device_ || device_->renderSamples == nullptr) {
        return false;
    }
    device_->MakeCurrent();
    device_->renderSamples(device_->device, out.data(),
                           static_cast<ALCsizei>(out.size() / kChannels));
    return true;
}

}  // namespace engine
