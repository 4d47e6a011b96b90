#include "engine/audio/openal/AudioOutput.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/audio/AudioChannel.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Log.h"

// Counts the allocations made on this thread while `countAllocations` is set, to show that a
// steady frame of sound allocates nothing.
namespace {
thread_local bool countAllocations = false;
thread_local long allocations = 0;
}  // namespace

void* operator new(std::size_t size) {
    if (countAllocations) {
        ++allocations;
    }
    if (void* memory = std::malloc(size == 0 ? 1 : size)) {
        return memory;
    }
    throw std::bad_alloc();
}
// The optimiser sees memory from operator new reach free(), which is right here: this operator
// new takes it from malloc.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* memory) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}
#pragma GCC diagnostic pop

namespace {

using engine::AudioChannel;
using engine::AudioClip;
using engine::AudioMixer;
using engine::AudioOutput;
using ::testing::Each;
using ::testing::HasSubstr;

constexpr int kRate = 44100;
constexpr int kFrameSamples = kRate / 60;  // what the device plays in one frame
constexpr double kPi = 3.14159265358979323846;

// One second of a 441 Hz sine at `amplitude`, at the output's rate.
std::shared_ptr<const AudioClip> Sine(float amplitude) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = "sine";
    clip->sampleRate = kRate;
    clip->channels = 1;
    for (int i = 0; i < kRate; ++i) {
        clip->samples.push_back(engine::ToClipSample(
            amplitude * static_cast<float>(std::sin(2.0 * kPi * 441.0 * i / kRate))));
    }
    clip->length = 1.0f;
    return clip;
}

double Rms(const std::vector<float>& samples, std::size_t from) {
    double sum = 0.0;
    for (std::size_t i = from; i < samples.size(); ++i) {
        sum += static_cast<double>(samples[i]) * samples[i];
    }
    return std::sqrt(sum / static_cast<double>(samples.size() - from));
}

class AudioOutputTest : public EngineFixture {
protected:
    AudioOutputTest() {
        output_ = AudioOutput::Loopback(mixer(), services().log(), kRate);
        music_ = &scene().CreateObject("music").AddComponent<AudioChannel>();
        music_->loop = true;
    }

    AudioMixer& mixer() { return services().Service<AudioMixer>(); }

    // Runs `frames` frames of the game, pumping the output after each and recording what the
    // device plays meanwhile; returns the left channel.
    std::vector<float> Play(int frames, bool pump = true) {
        std::vector<float> left;
        std::vector<float> stereo(kFrameSamples * AudioOutput::kChannels);
        for (int i = 0; i < frames; ++i) {
            Frames(1);
            if (pump) {
                output_->Pump();
            }
            EXPECT_TRUE(output_->RenderLoopback(stereo));
            for (std::size_t s = 0; s < stereo.size(); s += 2) {
                EXPECT_EQ(stereo[s], stereo[s + 1]);
                left.push_back(stereo[s]);
            }
        }
        return left;
    }

    std::unique_ptr<AudioOutput> output_;
    AudioChannel* music_ = nullptr;
};

std::size_t FirstSound(const std::vector<float>& samples) {
    std::size_t first = 0;
    while (first < samples.size() && samples[first] == 0.0f) {
        ++first;
    }
    return first;
}

// The largest step between neighbouring samples from `from` on: a dropped or repeated block in
// the stream shows as a step far larger than a smooth sine takes.
float LargestStep(const std::vector<float>& samples, std::size_t from, std::size_t to) {
    float largest = 0.0f;
    for (std::size_t i = from + 1; i < to; ++i) {
        largest = std::max(largest, std::abs(samples[i] - samples[i - 1]));
    }
    return largest;
}

// The most a 441 Hz sine of amplitude 0.25 moves from one sample to the next, and a little.
constexpr float kSmoothStep = 0.25f * 2.0f * static_cast<float>(kPi) * 441.0f / kRate * 1.05f;

TEST_F(AudioOutputTest, TheLoopbackDevicePlaysTheMixAtItsLevelWithoutAGap) {
    ASSERT_TRUE(output_->isOpen());
    EXPECT_EQ(output_->sampleRate(), kRate);
    music_->clip = Sine(0.5f);
    music_->volume = 0.5f;
    music_->Play();

    const std::vector<float> heard = Play(120);
    const std::size_t first = FirstSound(heard);
    // The device runs a few blocks behind the game.
    EXPECT_LE(first,
              static_cast<std::size_t>((AudioOutput::kLeadBlocks + 2) * AudioOutput::kBlockFrames));
    EXPECT_NEAR(Rms(heard, first), 0.25 / std::sqrt(2.0), 0.002);
    EXPECT_LE(LargestStep(heard, first, heard.size()), kSmoothStep);
    EXPECT_EQ(logLines_.size(), 0u);
}

TEST_F(AudioOutputTest, PausingSilencesAtOnceAndResumingGoesOnFromWhereItWas) {
    music_->clip = Sine(0.5f);
    music_->volume = 0.5f;
    music_->Play();
    std::vector<float> heard = Play(30);
    mixer().SetPaused(true);
    const std::vector<float> paused = Play(30);
    EXPECT_THAT(paused, Each(0.0f));
    mixer().SetPaused(false);
    const std::vector<float> resumed = Play(30);

    // Cut out the silence the pause made: the sine runs on as if nothing had happened.
    const std::size_t back = FirstSound(resumed);
    ASSERT_LT(back, resumed.size());
    while (!heard.empty() && heard.back() == 0.0f) {
        heard.pop_back();
    }
    const std::size_t join = heard.size();
    heard.insert(heard.end(), resumed.begin() + static_cast<long>(back), resumed.end());
    EXPECT_LE(LargestStep(heard, join - 100, join + 100), kSmoothStep);
}

TEST_F(AudioOutputTest, ADeviceThatRanDryStartsAgain) {
    music_->clip = Sine(0.5f);
    music_->volume = 0.5f;
    music_->Play();
    Play(10);
    const std::vector<float> stalled = Play(20, false);  // frames pass, nothing is pumped
    EXPECT_EQ(stalled.back(), 0.0f);
    const std::vector<float> again = Play(30);
    const std::size_t first = FirstSound(again);
    ASSERT_LT(first, again.size());
    EXPECT_NEAR(Rms(again, first), 0.25 / std::sqrt(2.0), 0.005);
    EXPECT_LE(LargestStep(again, first, again.size()), kSmoothStep);
}

TEST_F(AudioOutputTest, ASteadyFrameAllocatesNothing) {
    music_->clip = Sine(0.5f);
    music_->Play();
    auto& effects = scene().CreateObject("effects").AddComponent<AudioChannel>();
    effects.PlayOneShot(Sine(0.2f));
    effects.PlayOneShot(Sine(0.2f));
    Play(10);
    std::vector<float> stereo(kFrameSamples * AudioOutput::kChannels);
    for (int i = 0; i < 30; ++i) {
        Frames(1);
        countAllocations = true;
        output_->Pump();
        countAllocations = false;
        output_->RenderLoopback(stereo);
    }
    EXPECT_EQ(allocations, 0);
    EXPECT_GT(output_->queuedBlocks(), 0);
}

TEST_F(AudioOutputTest, WithoutADeviceTheGameRunsSilentlyAndSaysSoOnce) {
    AudioOutput none(mixer(), services().log(), "no such sound device");
    EXPECT_FALSE(none.isOpen());
    EXPECT_EQ(none.sampleRate(), 0);
    music_->clip = Sine(0.5f);
    music_->Play();
    for (int i = 0; i < 10; ++i) {
        Frames(1);
        none.Pump();
    }
    std::vector<float> out(64);
    EXPECT_FALSE(none.RenderLoopback(out));
    EXPECT_EQ(none.queuedBlocks(), 0);
    ASSERT_EQ(logLines_.size(), 1u);
    EXPECT_THAT(logLines_[0], HasSubstr("\"no such sound device\""));
    EXPECT_THAT(logLines_[0], HasSubstr("without sound"));
}

}  // namespace
