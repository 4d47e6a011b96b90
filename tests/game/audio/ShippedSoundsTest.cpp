/*
 * Loads the real sound assets through the resource system and measures their samples, so a
 * missing, silent, clipped, clicking or badly looping clip fails a test. Each sound type is mapped
 * to a kind with a length range and a loop flag, and one shared check applies these to the clip.
 * Clips come from the sound table, apart from one that is loaded by its path. The log is collected
 * as well, because a load that succeeds must also be free of messages.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioClipLoader.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/resources/Resources.h"
#include "game/audio/AudioManager.h"
#include "game/audio/SoundTable.h"
#include "game/core/AllEnums.h"

namespace Trickfield {
namespace {

using Clip = std::shared_ptr<const engine::AudioClip>;
using ::testing::IsEmpty;

// What a clip of each kind must be like to sound right in the game.
struct Kind {
    const char* name;
    // Both bounds are inclusive. They are wide on purpose of the check below: a clip has only to
    // fall between them, not match a set length.
    float shortest;  // seconds
    float longest;
    bool loops;
};

constexpr Kind kClick{"click", 0.02f, 0.3f, false};
constexpr Kind kEffect{"effect", 0.05f, 2.5f, false};
constexpr Kind kVoice{"spoken line", 0.3f, 2.5f, false};
constexpr Kind kStinger{"stinger", 0.5f, 5.0f, false};
constexpr Kind kLoop{"loop", 1.0f, 20.0f, true};
constexpr Kind kMusic{"music", 20.0f, 40.0f, true};

Kind KindOf(AudioTypes type) {
    switch (type) {
        case AudioTypes::UI_button_click:
            return kClick;
        case AudioTypes::Horse_trot:
        case AudioTypes::Horse_gallop:
        case AudioTypes::Country_side_ambience:
            return kLoop;
        case AudioTypes::Performance_Trick_Over:
        case AudioTypes::Trick_fail:
        case AudioTypes::Victory_screen:
        case AudioTypes::Trick_unlocked:
            return kStinger;
        case AudioTypes::Horse_neigh:
        case AudioTypes::Horse_snort:
        case AudioTypes::Fall:
        case AudioTypes::Drop:
        case AudioTypes::Invalid_sound:
            return kEffect;
        // Types not named above count as spoken lines, so a newly added effect or loop is held to
        // 0.3 to 2.5 seconds until it gets a case here.
        default:
            return kVoice;
    }
}

double Rms(const std::vector<float>& samples) {
    // Summed in double, since a clip has tens of thousands of small squares to add up. The list
    // must not be empty, or the division would be 0 / 0; the caller has checked for that.
    double sum = 0.0;
    for (const float sample : samples) {
        sum += static_cast<double>(sample) * sample;
    }
    return std::sqrt(sum / static_cast<double>(samples.size()));
}

// The largest step between neighbouring samples among the `count` steps from `from` on.
float LargestStep(const std::vector<float>& samples, std::size_t from, std::size_t count) {
    float largest = 0.0f;
    // Step i reads sample i + 1, so from + count may be at most the last index.
    for (std::size_t i = from; i < from + count; ++i) {
        largest = std::max(largest, std::abs(samples[i + 1] - samples[i]));
    }
    return largest;
}

float LargestMagnitude(const std::vector<float>& samples, std::size_t from, std::size_t count) {
    float largest = 0.0f;
    for (std::size_t i = from; i < from + count; ++i) {
        largest = std::max(largest, std::abs(samples[i]));
    }
    return largest;
}

// A failed ASSERT leaves only this function and not the calling test. The expectations after them
// report all their failures together, under the clip's name and kind.
void ExpectPlaysWell(const Clip& clip, const Kind& kind) {
    ASSERT_NE(clip, nullptr);
    SCOPED_TRACE(clip->name + " (" + kind.name + ")");
    ASSERT_EQ(clip->sampleRate, 22050);
    ASSERT_EQ(clip->channels, 1);
    // Also keeps the edge windows further down, 8 samples and one step more, inside the clip.
    ASSERT_GT(clip->samples.size(), 64u);
    std::vector<float> samples;
    for (std::size_t i = 0; i < clip->samples.size(); ++i) {
        samples.push_back(clip->At(i));
    }
    const std::size_t count = samples.size();
    // The stored length has to agree with the sample count: 33075 samples are 1.5 seconds.
    EXPECT_FLOAT_EQ(clip->length, static_cast<float>(count) / 22050.0f);
    EXPECT_GE(clip->length, kind.shortest);
    EXPECT_LE(clip->length, kind.longest);

    // Heard, and not clipped.
    EXPECT_GT(Rms(samples), 0.02) << "too quiet";
    // A magnitude of 1.0 is full scale, and a peak that reaches it suggests that the wave was cut
    // off there.
    EXPECT_LT(LargestMagnitude(samples, 0, count), 1.0f);

    // No click where it starts or stops: the first and last samples are close to silence, and
    // so is the first and last third of a millisecond.
    constexpr std::size_t kEdge = 8;
    EXPECT_LT(std::abs(samples.front()), 0.05f);
    EXPECT_LT(std::abs(samples.back()), 0.05f);
    EXPECT_LT(LargestMagnitude(samples, 0, kEdge), 0.1f);
    EXPECT_LT(LargestMagnitude(samples, count - kEdge, kEdge), 0.1f);

    if (kind.loops) {
        // Played round, the last sample runs into the first no more sharply than the sound
        // moves on either side of the join.
        const float join = std::abs(samples.front() - samples.back());
        // The second window starts at count - 9 so that its eighth step ends on the last sample,
        // count - 1.
        const float around = std::max(LargestStep(samples, 0, kEdge),
                                      LargestStep(samples, count - kEdge - 1, kEdge));
        // The limit scales with the sound near the join: if the largest step there is 0.02, a jump
        // of up to 0.05 passes. The fixed 0.01 keeps near-silent edges from failing over tiny
        // differences.
        EXPECT_LE(join, 2.0f * around + 0.01f) << "a jump at the loop point";
    }
}

class ShippedSoundsTest : public ::testing::Test {
protected:
    ShippedSoundsTest() {
        log_.SetEcho(false);
        log_.messageReceived.Add([this](const std::string& message, const std::string&,
                                        engine::LogKind) { messages_.push_back(message); });
    }

    // Must stay above resources_, which is constructed with it. The listener is added in the
    // constructor body, after resources_ exists, so messages_ holds what is logged from then on.
    engine::Log log_;
    std::vector<std::string> messages_;
    engine::Resources resources_{engine::Paths::AssetsFolder(), log_};
    AudioManager manager_;
};

TEST_F(ShippedSoundsTest, EverySoundOfTheTableIsARealClipThatPlaysWell) {
    ASSERT_TRUE(LoadSoundTable(manager_, resources_, log_));
    EXPECT_THAT(messages_, IsEmpty());
    // One row per sound type, taking Ombry_Thanks_Boy as the highest value. A type added after it
    // needs this line changed too.
    ASSERT_EQ(manager_.allAudioFiles.size(),
              static_cast<std::size_t>(AudioTypes::Ombry_Thanks_Boy) + 1);
    for (const AudioFiles& row : manager_.allAudioFiles) {
        SCOPED_TRACE(row.name);
        ExpectPlaysWell(row.clip, KindOf(row.audioType));
        // The duration lookup goes by type and takes the first match, so a second row for the same
        // type with a clip of another length fails here.
        EXPECT_FLOAT_EQ(manager_.GiveMeAudioDuration(row.audioType), row.clip->length);
    }
    ASSERT_EQ(manager_.trickCompleteRandomAudios.size(), 3u);
    for (const Clip& clip : manager_.trickCompleteRandomAudios) {
        ExpectPlaysWell(clip, kVoice);
    }
}

TEST_F(ShippedSoundsTest, TheThreeMusicLoopsAreDifferentTunesThatLoop) {
    ASSERT_TRUE(LoadSoundTable(manager_, resources_, log_));
    const Clip music[] = {manager_.normalBGM, manager_.practiceIdleBGM, manager_.performBGM};
    for (const Clip& clip : music) {
        ExpectPlaysWell(clip, kMusic);
    }
    // Compares the samples themselves, so the same recording under two names counts as a
    // duplicate.
    EXPECT_NE(music[0]->samples, music[1]->samples);
    EXPECT_NE(music[0]->samples, music[2]->samples);
    EXPECT_NE(music[1]->samples, music[2]->samples);
}

TEST_F(ShippedSoundsTest, TheHoopsFireLoops) {
    // Made with the other sounds for the burning hoop; no sound identity plays it yet.
    ExpectPlaysWell(resources_.Load<engine::AudioClip>("Audio/Effects/Hoop_fire"), kLoop);
    EXPECT_THAT(messages_, IsEmpty());
}

}  // namespace
}  // namespace Trickfield
