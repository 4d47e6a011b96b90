#include "engine/audio/AudioMixer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/audio/AudioChannel.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/ClipMixing.h"

namespace {

using engine::AudioChannel;
using engine::AudioClip;
using engine::AudioMixer;
using ::testing::Each;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::FloatNear;

// Clips hold 16-bit samples: what is mixed from them is as near as one step of those.
auto Near(float value) {
    return FloatNear(value, 2.0f / 32768.0f);
}

// A clip of the given samples at 1000 Hz, so that one sample lasts a millisecond.
std::shared_ptr<const AudioClip> Clip(std::vector<float> samples, int channels = 1) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = "clip";
    clip->sampleRate = 1000;
    clip->channels = channels;
    clip->length = static_cast<float>(samples.size() / channels) / 1000.0f;
    for (const float sample : samples) {
        clip->samples.push_back(engine::ToClipSample(sample));
    }
    return clip;
}

std::vector<float> Mixed(const AudioClip& clip, double position, bool loop, int frames,
                         int channels = 1, int rate = 1000, float gain = 1.0f) {
    std::vector<float> out(static_cast<std::size_t>(frames * channels), 0.0f);
    engine::MixClip(clip, position, loop, gain, out, channels, rate);
    return out;
}

TEST(ClipMixingTest, PlaysAClipFromWhereItIsUpToItsEndOrRoundAgain) {
    const auto clip = Clip({0.1f, 0.2f, 0.3f, 0.4f});
    // Half a millisecond before its start, for six frames.
    EXPECT_THAT(Mixed(*clip, -0.002, false, 6),
                ElementsAre(0.0f, 0.0f, Near(0.1f), Near(0.2f), Near(0.3f), Near(0.4f)));
    EXPECT_THAT(Mixed(*clip, 0.002, false, 4), ElementsAre(Near(0.3f), Near(0.4f), 0.0f, 0.0f));
    EXPECT_THAT(Mixed(*clip, 0.002, true, 6), ElementsAre(Near(0.3f), Near(0.4f), Near(0.1f),
                                                          Near(0.2f), Near(0.3f), Near(0.4f)));
    // Many times round still lands on the right sample.
    EXPECT_THAT(Mixed(*clip, 4.001, true, 1), ElementsAre(Near(0.2f)));
}

TEST(ClipMixingTest, ResamplesBetweenSamplesAndAcrossTheLoopPoint) {
    const auto clip = Clip({0.0f, 0.4f, 0.8f, 0.2f});
    // Twice the clip's rate: every other frame falls halfway between two samples; the last of a
    // looping clip leads back into the first.
    EXPECT_THAT(Mixed(*clip, 0.0, true, 9, 1, 2000),
                ElementsAre(0.0f, Near(0.2f), Near(0.4f), Near(0.6f), Near(0.8f), Near(0.5f),
                            Near(0.2f), Near(0.1f), 0.0f));
    // A clip that ends fades into silence over its last sample.
    EXPECT_THAT(Mixed(*clip, 0.003, false, 3, 1, 2000), ElementsAre(Near(0.2f), Near(0.1f), 0.0f));
}

TEST(ClipMixingTest, MapsChannelsAndScalesByTheGain) {
    const auto mono = Clip({0.5f, -0.5f});
    EXPECT_THAT(Mixed(*mono, 0.0, false, 2, 2, 1000, 0.5f),
                ElementsAre(Near(0.25f), Near(0.25f), Near(-0.25f), Near(-0.25f)));
    const auto stereo = Clip({0.2f, 0.6f, -0.2f, -0.6f}, 2);
    EXPECT_THAT(Mixed(*stereo, 0.0, false, 2, 2),
                ElementsAre(Near(0.2f), Near(0.6f), Near(-0.2f), Near(-0.6f)));
    EXPECT_THAT(Mixed(*stereo, 0.0, false, 2, 1), ElementsAre(Near(0.4f), Near(-0.4f)));

    // A clip with a length and no samples is silence.
    AudioClip declared;
    declared.length = 1.0f;
    EXPECT_THAT(Mixed(declared, 0.0, true, 4), Each(0.0f));
}

class AudioMixerTest : public EngineFixture {
protected:
    AudioChannel& AddChannel(const std::string& name) {
        return scene().CreateObject(name).AddComponent<AudioChannel>();
    }
    AudioMixer& mixer() { return services().Service<AudioMixer>(); }

    // The next `frames` mono frames at 1000 Hz from the current playback time.
    std::vector<float> Render(int frames) {
        std::vector<float> out(static_cast<std::size_t>(frames), 7.0f);
        mixer().Render(out, 1, 1000, mixer().playbackTime());
        return out;
    }
};

TEST_F(AudioMixerTest, ChannelsAndOverlappingOneShotsAddUpAtTheirVolumes) {
    auto& music = AddChannel("music");
    music.clip = Clip({0.1f, 0.1f, 0.1f, 0.1f});
    music.loop = true;
    music.volume = 0.5f;
    music.Play();
    auto& effects = AddChannel("effects");
    effects.volume = 0.8f;
    const auto shot = Clip({0.5f, 0.5f});
    effects.PlayOneShot(shot);
    effects.PlayOneShot(shot, 0.5f);

    // 0.05 of music, 0.4 + 0.2 of the two one-shots while they last.
    EXPECT_THAT(Render(4), ElementsAre(Near(0.65f), Near(0.65f), Near(0.05f), Near(0.05f)));

    effects.volume = 0.0f;  // a volume change reaches what is already sounding
    EXPECT_THAT(Render(2), Each(Near(0.05f)));
}

TEST_F(AudioMixerTest, AOneShotStartsWhereThePlaybackClockWasWhenItWasPlayed) {
    auto& channel = AddChannel("effects");
    const double before = mixer().playbackTime();
    Frames(1);
    channel.PlayOneShot(Clip({0.3f, 0.3f, 0.3f, 0.3f, 0.3f}));
    std::vector<float> out(40, 1.0f);
    mixer().Render(out, 1, 1000, before);
    // Silent for the first 1/60 s, then the clip's five milliseconds (the last of them fading
    // out between samples), then silent again.
    for (std::size_t i = 0; i < out.size(); ++i) {
        if (i <= 16 || i >= 22) {
            EXPECT_EQ(out[i], 0.0f) << i;
        } else if (i <= 20) {
            EXPECT_THAT(out[i], Near(0.3f)) << i;
        }
    }
}

TEST_F(AudioMixerTest, TheSumIsClampedAndPausingOrDisablingSilences) {
    auto& loud = AddChannel("loud");
    loud.clip = Clip({0.9f, -0.9f});
    loud.loop = true;
    loud.Play();
    loud.PlayOneShot(Clip({0.9f, -0.9f}));
    EXPECT_THAT(Render(2), ElementsAre(1.0f, -1.0f));

    mixer().SetPaused(true);
    EXPECT_THAT(Render(3), Each(0.0f));
    mixer().SetPaused(false);
    EXPECT_THAT(Render(1), ElementsAre(1.0f));

    loud.SetEnabled(false);
    EXPECT_THAT(Render(3), Each(0.0f));
}

}  // namespace
