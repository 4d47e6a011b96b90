/*
 * Checks what a player would hear: the audio manager drives the mixer, the output passes that on
 * to OpenAL, and a loopback device hands the rendered samples back for measuring. Clips are
 * replaced by sines of known amplitude, so the expected loudness follows from amplitude times
 * volume and is compared as RMS. The output must be pumped and rendered once per frame to keep in
 * step with the game, which Play takes care of.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "AudioManagerFixture.h"
#include "engine/audio/openal/AudioOutput.h"
#include "engine/core/Log.h"
#include "engine/runtime/Engine.h"
#include "engine/store/SettingsStore.h"
#include "game/core/ConstantStorage.h"

namespace Trickfield {
namespace {

using ::testing::Each;

constexpr int kRate = 44100;
// 44100 / 60 is exactly 735, so sound and game time do not drift apart through rounding.
constexpr int kFrameSamples = kRate / 60;
constexpr double kPi = 3.14159265358979323846;

// `seconds` of a 441 Hz sine at `amplitude`, at the rate of the game's clips.
std::shared_ptr<const engine::AudioClip> Sine(std::string name, float amplitude, double seconds) {
    auto clip = std::make_shared<engine::AudioClip>();
    clip->name = std::move(name);
    clip->sampleRate = 22050;
    clip->channels = 1;
    // At 22050 samples per second a 441 Hz cycle takes exactly 50 samples. Two seconds are 882
    // whole cycles, so the music loops without a jump that would disturb the measured level.
    const int count = static_cast<int>(seconds * 22050);
    for (int i = 0; i < count; ++i) {
        clip->samples.push_back(engine::ToClipSample(
            amplitude * static_cast<float>(std::sin(2.0 * kPi * 441.0 * i / 22050.0))));
    }
    clip->length = static_cast<float>(count) / 22050.0f;
    return clip;
}

// The real audio manager heard through OpenAL Soft's loopback device.
class SoundOutTest : public AudioManagerFixture {
protected:
    void BuildWithSound() {
        // Build goes first because it fills in the silent clips that are replaced here, and
        // because the output needs the mixer.
        Build();
        audio_->normalBGM = Sine("normal", 0.8f, 2.0);
        audio_->practiceIdleBGM = nullptr;
        audio_->performBGM = nullptr;
        audio_->allAudioFiles = {{"neigh", AudioTypes::Horse_neigh, Sine("neigh", 0.5f, 1.0)}};
        output_ = engine::AudioOutput::Loopback(mixer(), services().log(), kRate);
        ASSERT_TRUE(output_->isOpen());
    }

    // Plays `frames` frames, pumping the output after each; what the left speaker played.
    std::vector<float> Play(int frames) {
        std::vector<float> left;
        std::vector<float> stereo(kFrameSamples * engine::AudioOutput::kChannels);
        for (int i = 0; i < frames; ++i) {
            // The order matters: the frame updates the mixer, Pump passes the change on, and only
            // then is a frame's worth of sound rendered. 60 frames give 44100 samples for the left
            // side.
            Frames(1);
            output_->Pump();
            output_->RenderLoopback(stereo);
            // Left and right samples alternate, so a step of 2 picks out the left ones.
            for (std::size_t s = 0; s < stereo.size(); s += 2) {
                left.push_back(stereo[s]);
            }
        }
        return left;
    }

    // The RMS of what was heard once the device had caught up with the game.
    static double HeardLevel(const std::vector<float>& samples) {
        std::size_t first = 0;
        // Leading samples of exactly 0 are the device's delay and would pull the average down. If
        // there is nothing else, the expectation fails and the level is 0, which avoids dividing
        // by zero.
        while (first < samples.size() && samples[first] == 0.0f) {
            ++first;
        }
        EXPECT_LT(first, samples.size()) << "nothing was heard";
        double sum = 0.0;
        for (std::size_t i = first; i < samples.size(); ++i) {
            sum += static_cast<double>(samples[i]) * samples[i];
        }
        return first < samples.size() ? std::sqrt(sum / static_cast<double>(samples.size() - first))
                                      : 0.0;
    }

    // Belongs to the derived fixture, so it is destroyed before the base fixture and the mixer it
    // reads from.
    std::unique_ptr<engine::AudioOutput> output_;
};

// A sine's RMS at a peak amplitude.
double SineRms(double amplitude) {
    // A sine's RMS is its peak divided by the square root of 2: a peak of 0.4 gives about 0.283.
    return amplitude / std::sqrt(2.0);
}

struct MusicCase {
    const char* name;
    std::optional<float> stored;
    // The volume after the cap, not the stored one: 0.9 is heard as 0.5.
    float heardVolume;
};

void PrintTo(const MusicCase& c, std::ostream* out) {
    *out << c.name;
}

class MusicVolumeTest : public SoundOutTest, public ::testing::WithParamInterface<MusicCase> {};

TEST_P(MusicVolumeTest, TheMusicIsHeardAtTheStoredVolume) {
    const MusicCase& c = GetParam();
    if (c.stored) {
        services().settings().SetFloat(ConstantStorage::musicVolume, *c.stored);
    }
    BuildWithSound();
    Frames(1);
    gameManager_->SetGameState(GameState::MainMenu);
    // The sine peaks at 0.8, so by default the peak heard is 0.8 * 0.5 = 0.4, an RMS of about
    // 0.283.
    EXPECT_NEAR(HeardLevel(Play(60)), SineRms(0.8 * c.heardVolume), 0.004);
}

INSTANTIATE_TEST_SUITE_P(Volumes, MusicVolumeTest,
                         ::testing::Values(MusicCase{"Default", std::nullopt, 0.5f},
                                           MusicCase{"Quieter", 0.3f, 0.3f},
                                           MusicCase{"LouderIsCapped", 0.9f, 0.5f}),
                         [](const ::testing::TestParamInfo<MusicCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(SoundOutTest, TheMusicSliderChangesWhatIsHeardAtOnce) {
    BuildWithSound();
    Frames(1);
    gameManager_->SetGameState(GameState::MainMenu);
    const double before = HeardLevel(Play(30));
    audio_->AdjustMusicVolume(0.1f);
    // The result is thrown away because these frames still mix the old level with the new one.
    Play(10);  // what the device still had queued
    const double after = HeardLevel(Play(30));
    EXPECT_NEAR(before, SineRms(0.4), 0.004);
    EXPECT_NEAR(after, SineRms(0.08), 0.002);
}

TEST_F(SoundOutTest, OneShotsAreHeardAtTheSoundVolumeAndOverlap) {
    services().settings().SetFloat(ConstantStorage::soundVolume, 0.6f);
    BuildWithSound();
    Frames(1);
    audio_->PlayOnshotAudios(AudioTypes::Horse_neigh);
    // Half a second of a one-second neigh, so the clip's end is not in the measurement. The peak
    // is 0.5 * 0.6 = 0.3.
    EXPECT_NEAR(HeardLevel(Play(30)), SineRms(0.5 * 0.6), 0.003);

    Play(60);  // the first neigh is over
    // Both start in the same frame and so in phase, which adds their peaks: 0.3 + 0.3 = 0.6. Had
    // the second replaced the first, the level would be half of that.
    audio_->PlayOnshotAudios(AudioTypes::Horse_neigh);
    audio_->PlayOnshotAudios(AudioTypes::Horse_neigh);
    EXPECT_NEAR(HeardLevel(Play(30)), SineRms(2 * 0.5 * 0.6), 0.005);
}

TEST_F(SoundOutTest, LosingFocusSilencesEverythingUntilItComesBack) {
    BuildWithSound();
    Frames(1);
    gameManager_->SetGameState(GameState::MainMenu);
    audio_->PlayOnshotAudios(AudioTypes::Horse_neigh);
    // A third of a second, so music and neigh are both still sounding when the focus goes.
    Play(20);

    engine_->SetFocused(false);
    // Exactly 0 from the first sample on: no fade, and nothing left over from the device's queue.
    EXPECT_THAT(Play(30), Each(0.0f));

    engine_->SetFocused(true);
    // The music alone peaks at 0.4, so a bound of 0.3 shows that it is back without depending on
    // how much of the neigh is left.
    EXPECT_GT(HeardLevel(Play(30)), SineRms(0.3));
}

}  // namespace
}  // namespace Trickfield
