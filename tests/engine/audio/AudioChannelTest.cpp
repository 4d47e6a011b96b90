/*
 * Checks what channels make audible while the fixture steps the game frame by frame. A test adds
 * channels to the fixture's scene, plays clips on them and moves the clock with Seconds. It then
 * reads the channel's own state, the voices the mixer reports through Heard, or the mixer's
 * played() record. Heard shows what sounds at this moment, while played() also keeps sounds that
 * have ended.
 */
#include "engine/audio/AudioChannel.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/audio/AudioMixer.h"

namespace {

using engine::AudioChannel;
using engine::AudioClip;
using engine::AudioMixer;
using ::testing::ElementsAre;
using ::testing::FieldsAre;
using ::testing::FloatEq;
using ::testing::IsEmpty;

// The clip gets a name and a length but no samples, so these tests depend on the declared length
// alone.
std::shared_ptr<const AudioClip> Clip(std::string name, float length) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = std::move(name);
    clip->length = length;
    return clip;
}

class AudioChannelTest : public EngineFixture {
protected:
    AudioChannel& AddChannel(const std::string& name) {
        return scene().CreateObject(name).AddComponent<AudioChannel>();
    }
    AudioMixer& mixer() { return services().Service<AudioMixer>(); }
    // Adding 0.5 before the cast rounds to the nearest frame at 60 a second, so a product just
    // under a whole number does not lose a frame: 0.75 gives 45.5, cut to 45 frames.
    void Seconds(double seconds) { Frames(static_cast<int>(seconds * 60.0 + 0.5)); }

    // (channel, clip, volume, one-shot) of everything audible now.
    std::vector<std::tuple<std::string, std::string, float, bool>> Heard() {
        // Keeps the mixer's order, which the tests rely on because ElementsAre compares position
        // by position.
        std::vector<std::tuple<std::string, std::string, float, bool>> heard;
        for (const auto& voice : mixer().Audible()) {
            heard.emplace_back(voice.channel, voice.clip, voice.volume, voice.oneShot);
        }
        return heard;
    }
};

TEST_F(AudioChannelTest, OneShotsOverlapEachOtherAndTheMainClipAndEndWithTheirLength) {
    auto& channel = AddChannel("sfx");
    channel.volume = 0.5f;
    channel.clip = Clip("music", 10.0f);
    channel.Play();
    channel.PlayOneShot(Clip("neigh", 1.0f));
    Seconds(0.5);
    channel.PlayOneShot(Clip("snort", 1.0f), 0.5f);

    // A one-shot's own volume multiplies the channel's: the snort sounds at 0.5 * 0.5 = 0.25.
    EXPECT_THAT(Heard(), ElementsAre(FieldsAre("sfx", "music", 0.5f, false),
                                     FieldsAre("sfx", "neigh", 0.5f, true),
                                     FieldsAre("sfx", "snort", 0.25f, true)));
    // Now 1.25 s in: the neigh ran from 0 to 1 s, the snort runs from 0.5 to 1.5 s.
    Seconds(0.75);  // the neigh is over, the snort is not
    EXPECT_THAT(Heard(), ElementsAre(FieldsAre("sfx", "music", 0.5f, false),
                                     FieldsAre("sfx", "snort", 0.25f, true)));

    // The finished neigh still counts here, at index 1, so the snort is at index 2.
    const auto& played = mixer().played();
    ASSERT_EQ(played.size(), 3u);
    EXPECT_EQ(played[0].clip, "music");
    EXPECT_FALSE(played[0].oneShot);
    EXPECT_EQ(played[2].clip, "snort");
    EXPECT_TRUE(played[2].oneShot);
    EXPECT_FLOAT_EQ(played[2].volume, 0.25f);
    EXPECT_EQ(played[2].channel, "sfx");
}

TEST_F(AudioChannelTest, AClipStopsAfterItsLengthUnlessItLoops) {
    auto& once = AddChannel("once");
    once.clip = Clip("a", 1.0f);
    auto& looping = AddChannel("looping");
    looping.clip = Clip("b", 1.0f);
    looping.loop = true;
    once.Play();
    looping.Play();

    Seconds(0.5);
    EXPECT_TRUE(once.isPlaying());
    EXPECT_NEAR(once.playbackPosition(), 0.5, 1e-6);
    // At 1.5 s the single play is over and its position is back at 0, while the loop has wrapped
    // once: 1.5 - 1.0 = 0.5.
    Seconds(1.0);
    EXPECT_FALSE(once.isPlaying());
    EXPECT_EQ(once.playbackPosition(), 0.0);
    EXPECT_TRUE(looping.isPlaying());
    EXPECT_NEAR(looping.playbackPosition(), 0.5, 1e-6);

    looping.Play();  // starts again from the beginning
    EXPECT_NEAR(looping.playbackPosition(), 0.0, 1e-6);
    looping.Stop();
    EXPECT_FALSE(looping.isPlaying());
}

TEST_F(AudioChannelTest, PlayWithoutAClipPlaysNothing) {
    auto& channel = AddChannel("empty");
    channel.Play();
    channel.PlayOneShot(nullptr);
    EXPECT_FALSE(channel.isPlaying());
    EXPECT_THAT(mixer().played(), IsEmpty());
    EXPECT_THAT(Heard(), IsEmpty());
}

TEST_F(AudioChannelTest, AVolumeChangeReachesWhatIsAlreadyPlaying) {
    auto& channel = AddChannel("music");
    channel.clip = Clip("theme", 60.0f);
    channel.Play();
    // Set after Play and with no frame in between, so the mixer must take the channel's current
    // volume when asked.
    channel.volume = 0.3f;
    EXPECT_THAT(Heard(), ElementsAre(FieldsAre("music", "theme", FloatEq(0.3f), false)));
    // The record keeps the volume the sound started at.
    EXPECT_FLOAT_EQ(mixer().played().at(0).volume, 1.0f);
}

TEST_F(AudioChannelTest, PausingSilencesEverythingAndHoldsThePlace) {
    auto& channel = AddChannel("music");
    channel.clip = Clip("theme", 2.0f);
    channel.Play();
    channel.PlayOneShot(Clip("neigh", 1.0f));
    Seconds(0.5);

    mixer().SetPaused(true);
    EXPECT_THAT(Heard(), IsEmpty());
    // These frames must not count: if they did, both clips would have run out before the pause
    // ends.
    Seconds(3.0);  // longer than either clip
    mixer().SetPaused(false);

    EXPECT_NEAR(channel.playbackPosition(), 0.5, 1e-6);
    EXPECT_THAT(Heard(), ElementsAre(FieldsAre("music", "theme", 1.0f, false),
                                     FieldsAre("music", "neigh", 1.0f, true)));
    // Played time is now 0.5 + 0.75 = 1.25 s, past the one-second neigh but within the two-second
    // theme.
    Seconds(0.75);
    EXPECT_THAT(Heard(), ElementsAre(FieldsAre("music", "theme", 1.0f, false)));
}

TEST_F(AudioChannelTest, DisablingSilencesTheChannelAndPlayOnEnableStartsIt) {
    auto& channel = AddChannel("music");
    channel.clip = Clip("theme", 60.0f);
    channel.playOnEnable = true;
    channel.PlayOneShot(Clip("neigh", 1.0f));

    // Disabling drops the one-shot for good: enabling again starts the main clip from
    // playOnEnable, but the neigh does not come back.
    channel.SetEnabled(false);
    EXPECT_FALSE(channel.isPlaying());
    EXPECT_THAT(Heard(), IsEmpty());

    channel.SetEnabled(true);
    EXPECT_TRUE(channel.isPlaying());
    EXPECT_THAT(Heard(), ElementsAre(FieldsAre("music", "theme", 1.0f, false)));
}

}  // namespace
