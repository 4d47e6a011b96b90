/*
 * Tests the audio manager against the mixer's record of started sounds, without rendering samples.
 * Game state changes pick the music, one-shot and delayed calls pick rows of the sound table, and
 * volumes come from the settings or from slider calls. Time passes only when a test runs frames,
 * so positions and delays can be checked to within a frame. Most tests let one frame pass first,
 * because that is when stored volumes reach the channels; the ones that only look at the table or
 * the objects skip it.
 */
#include "game/audio/AudioManager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <ostream>
#include <set>
#include <string>

#include "AudioManagerFixture.h"
#include "engine/core/Random.h"
#include "engine/store/SettingsStore.h"
#include "engine/time/Time.h"
#include "game/core/ConstantStorage.h"

namespace Trickfield {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// Stored volumes -> what the channels play at after the first frame.
struct VolumeCase {
    const char* name;
    // An empty optional means the key is not written to the settings at all, which is different
    // from storing the default.
    std::optional<float> storedMusic;
    std::optional<float> storedSound;
    float music;
    float sound;
};

// GoogleTest finds this by its name and prints the case's name in failure messages instead of its
// raw bytes.
void PrintTo(const VolumeCase& c, std::ostream* out) {
    *out << c.name;
}

class StoredVolumeTest : public AudioManagerFixture,
                         public ::testing::WithParamInterface<VolumeCase> {};

TEST_P(StoredVolumeTest, TheFirstFrameAppliesTheStoredVolumes) {
    const VolumeCase& c = GetParam();
    // The settings must be written before BuildAndStart, since the first frame is what copies them
    // to the channels.
    if (c.storedMusic) {
        services().settings().SetFloat(ConstantStorage::musicVolume, *c.storedMusic);
    }
    if (c.storedSound) {
        services().settings().SetFloat(ConstantStorage::soundVolume, *c.storedSound);
    }
    BuildAndStart();
    EXPECT_FLOAT_EQ(audio_->bgMusic->volume, c.music);
    EXPECT_FLOAT_EQ(audio_->horseMovement->volume, c.sound);
    EXPECT_FLOAT_EQ(audio_->oneShotAudios->volume, c.sound);
    EXPECT_FLOAT_EQ(other_->volume, c.sound);

    // Practising starts the music and the snort is an effect, so the mixer's record holds the
    // music at index 0 and the effect at index 1. This checks that the volumes reach the sounds
    // and not just the channel fields.
    gameManager_->SetGameState(GameState::PractisingTrick);
    audio_->PlayOnshotAudios(AudioTypes::Horse_snort);
    ASSERT_EQ(mixer().played().size(), 2u);
    EXPECT_FLOAT_EQ(mixer().played()[0].volume, c.music);
    EXPECT_FLOAT_EQ(mixer().played()[1].volume, c.sound);
}

// Music is limited to 0..0.5 and effects to 0..1: a stored 0.8 plays at 0.5, while 0.3 passes
// unchanged. NAN needs a case of its own because comparisons with it are false, so a plain clamp
// lets it through; here it must lead to the defaults. Infinity does compare and ends at the nearer
// limit.
INSTANTIATE_TEST_SUITE_P(
    Volumes, StoredVolumeTest,
    ::testing::Values(VolumeCase{"NothingStored", std::nullopt, std::nullopt, 0.5f, 1.0f},
                      VolumeCase{"LoudMusicIsCapped", 0.8f, 0.4f, 0.5f, 0.4f},
                      VolumeCase{"QuietMusicAndMutedSound", 0.3f, 0.0f, 0.3f, 0.0f},
                      VolumeCase{"TheDefaultsStored", 0.5f, 1.0f, 0.5f, 1.0f},
                      VolumeCase{"NotANumberTakesTheDefaults", NAN, NAN, 0.5f, 1.0f},
                      VolumeCase{"EndlessIsFullVolume", INFINITY, INFINITY, 0.5f, 1.0f},
                      VolumeCase{"BeyondFullIsFull", 1e30f, 3.0f, 0.5f, 1.0f},
                      VolumeCase{"BelowSilentIsSilent", -INFINITY, -0.5f, 0.0f, 0.0f}),
    [](const ::testing::TestParamInfo<VolumeCase>& info) { return std::string(info.param.name); });

class AudioManagerTest : public AudioManagerFixture {};

TEST_F(AudioManagerTest, TheSlidersMoveOnlyTheirOwnChannels) {
    BuildAndStart();
    // The slider obeys the same ceiling as the stored value, so 0.9 becomes 0.5.
    audio_->AdjustMusicVolume(0.9f);
    EXPECT_FLOAT_EQ(audio_->bgMusic->volume, 0.5f);
    audio_->AdjustMusicVolume(0.2f);
    EXPECT_FLOAT_EQ(audio_->bgMusic->volume, 0.2f);

    // The further channels wait for their own call.
    audio_->AdjustSoundVolume(0.6f);
    EXPECT_FLOAT_EQ(audio_->horseMovement->volume, 0.6f);
    EXPECT_FLOAT_EQ(audio_->oneShotAudios->volume, 0.6f);
    // Still at the 1.0 from the first frame: AdjustSoundVolume reaches the manager's own two
    // effect channels but not the ones in otherAudioSourcesSFX.
    EXPECT_FLOAT_EQ(other_->volume, 1.0f);
    audio_->AdjustOtherAudioSources(0.6f);
    EXPECT_FLOAT_EQ(other_->volume, 0.6f);
    EXPECT_FLOAT_EQ(audio_->bgMusic->volume, 0.2f);
}

TEST_F(AudioManagerTest, TheMusicFollowsTheGameState) {
    BuildAndStart();
    // Perform and practice states alternate with states that use the normal music, so each row
    // changes the clip. That makes the last entry in Played a new start and not a leftover of the
    // row before.
    const std::pair<GameState, const char*> table[] = {
        {GameState::PerformingTrick, "perform"},  {GameState::MainMenu, "normal"},
        {GameState::PractisingTrick, "practice"}, {GameState::Pause, "normal"},
        {GameState::PerformingTrick, "perform"},  {GameState::ResultScreen, "normal"},
        {GameState::PractisingTrick, "practice"}, {GameState::PracticeScreen, "normal"},
        {GameState::PerformingTrick, "perform"},  {GameState::DailyJournal, "normal"},
    };
    for (const auto& [state, music] : table) {
        SCOPED_TRACE(ToString(state));
        gameManager_->SetGameState(state);
        ASSERT_NE(audio_->bgMusic->clip, nullptr);
        EXPECT_EQ(audio_->bgMusic->clip->name, music);
        EXPECT_TRUE(audio_->bgMusic->isPlaying());
        EXPECT_EQ(Played().back(), std::string("bgMusic:") + music);
    }
}

TEST_F(AudioManagerTest, AnAudioManagerThatIsGoneNoLongerFollowsTheGameState) {
    BuildAndStart();
    ASSERT_EQ(gameManager_->audioManager, audio_);
    // The game manager holds a pointer back to the audio manager. It has to be cleared when the
    // object goes, and the test runs a frame before looking.
    scene().Destroy(audio_->gameObject());
    Frames(1);
    EXPECT_EQ(gameManager_->audioManager, nullptr);
    // Reaching the destroyed manager here would be a use after free.
    gameManager_->SetGameState(GameState::PerformingTrick);
    EXPECT_EQ(gameManager_->gameState(), GameState::PerformingTrick);
}

TEST_F(AudioManagerTest, TheSameStateKeepsTheMusicGoingAndAChangeRestartsIt) {
    BuildAndStart();
    gameManager_->SetGameState(GameState::PractisingTrick);
    Seconds(1.0);
    gameManager_->SetGameState(GameState::PractisingTrick);
    EXPECT_THAT(Played(), ElementsAre("bgMusic:practice"));
    // One second of frames has gone by since the first call; a restart by the second call would
    // have put the position back to 0.
    EXPECT_NEAR(audio_->bgMusic->playbackPosition(), 1.0, 1e-6);

    // States that share the normal music do not restart it either.
    gameManager_->SetGameState(GameState::Pause);
    Seconds(1.0);
    gameManager_->SetGameState(GameState::MainMenu);
    EXPECT_NEAR(audio_->bgMusic->playbackPosition(), 1.0, 1e-6);

    // Practice was left at 1.0 second but begins again at 0; the position of a tune is not
    // remembered across a change.
    gameManager_->SetGameState(GameState::PractisingTrick);
    EXPECT_THAT(Played(), ElementsAre("bgMusic:practice", "bgMusic:normal", "bgMusic:practice"));
    EXPECT_NEAR(audio_->bgMusic->playbackPosition(), 0.0, 1e-6);
}

TEST_F(AudioManagerTest, ChangeBGMStartsTheGivenClipFromTheBeginning) {
    BuildAndStart();
    audio_->ChangeBGM(audio_->normalBGM);
    Seconds(0.5);
    // Unlike a state change, a direct call restarts the clip even when it is the one already
    // playing, so it is recorded twice.
    audio_->ChangeBGM(audio_->normalBGM);
    EXPECT_THAT(Played(), ElementsAre("bgMusic:normal", "bgMusic:normal"));
    EXPECT_NEAR(audio_->bgMusic->playbackPosition(), 0.0, 1e-6);
    EXPECT_TRUE(audio_->bgMusic->loop);
}

TEST_F(AudioManagerTest, OneShotsPlayTheFirstMatchingRowOnTheirChannelAndOverlap) {
    BuildAndStart();
    // Two rows match; "neigh" is the first, so "neigh, later row" must not appear below.
    audio_->PlayOnshotAudios(AudioTypes::Horse_neigh);
    audio_->PlayOnshotAudios(AudioTypes::Horse_neigh);
    audio_->PlayOnshotAudiosAlt(AudioTypes::Horse_snort);
    audio_->PlayOnshotAudios(AudioTypes::Victory_screen);  // no row
    audio_->PlayOnshotAudios(AudioTypes::Drop);            // a row without a clip

    EXPECT_THAT(Played(),
                ElementsAre("oneShotAudios:neigh", "oneShotAudios:neigh", "horseMovement:snort"));
    std::vector<std::string> heard;
    // No frame has passed, so all three sounds are still going. The expected order is not the
    // order of starting: the snort began last but is listed first.
    for (const auto& voice : mixer().Audible()) {
        heard.push_back(voice.channel + ":" + voice.clip);
    }
    EXPECT_THAT(heard,
                ElementsAre("horseMovement:snort", "oneShotAudios:neigh", "oneShotAudios:neigh"));
}

TEST_F(AudioManagerTest, ALaterDelayedSoundReplacesTheOneStillWaiting) {
    BuildAndStart();
    audio_->PlaySoundAfterSomeTime(AudioTypes::Horse_snort, 1.0f);
    Seconds(0.2);
    // Called at 0.2 s, so the neigh is due at 1.2 s and the snort, once due at 1.0 s, is
    // cancelled.
    audio_->PlaySoundAfterSomeTime(AudioTypes::Horse_neigh, 1.0f);
    EXPECT_EQ(audio_->delayAudio, AudioTypes::Horse_neigh);

    // Brings the time to 0.2 + 0.9 = 1.1 s, between the two due times, so silence here proves the
    // snort is gone. The next 0.15 s leads to 1.25 s, just past the neigh.
    Seconds(0.9);  // past the first sound's time
    EXPECT_THAT(Played(), IsEmpty());
    Seconds(0.15);
    ASSERT_THAT(Played(), ElementsAre("oneShotAudios:neigh"));
    // A delay can only end on a frame, hence the tolerance of one sixtieth of a second.
    EXPECT_NEAR(mixer().played()[0].time, 1.2, 1.0 / 60.0 + 1e-9);
    Seconds(2.0);
    EXPECT_EQ(Played().size(), 1u);
}

TEST_F(AudioManagerTest, TheDelayRunsOnGameTime) {
    BuildAndStart();
    // With the time scale at 0 frames still run but game time stands still, so two seconds of them
    // use up none of the 0.5 s delay. Once the scale is 1 again, 33 frames are enough to pass it.
    services().time().SetTimeScale(0.0);
    audio_->PlaySoundAfterSomeTime(AudioTypes::Horse_snort, 0.5f);
    Seconds(2.0);
    EXPECT_THAT(Played(), IsEmpty());
    services().time().SetTimeScale(1.0);
    Seconds(0.55);
    EXPECT_THAT(Played(), ElementsAre("oneShotAudios:snort"));
}

TEST_F(AudioManagerTest, DurationsComeFromTheFirstMatchingRow) {
    // No frame is needed: durations are read straight from the table.
    Build();
    EXPECT_FLOAT_EQ(audio_->GiveMeAudioDuration(AudioTypes::Horse_neigh), 2.5f);
    EXPECT_FLOAT_EQ(audio_->GiveMeAudioDuration(AudioTypes::Horse_snort), 0.75f);
    // A type without a row and a row without a clip both give 0, so callers get a usable number in
    // either case.
    EXPECT_EQ(audio_->GiveMeAudioDuration(AudioTypes::Victory_screen), 0.0f);
    EXPECT_EQ(audio_->GiveMeAudioDuration(AudioTypes::Drop), 0.0f);
}

TEST_F(AudioManagerTest, TheTrickCompleteSoundIsDrawnFromItsAlternatives) {
    BuildAndStart();
    audio_->trickCompleteRandomAudios = {TestClip("nice", 0.5f), TestClip("great", 0.5f),
                                         TestClip("bravo", 0.5f)};
    // A fixed seed makes the draws repeatable. With an even draw from three clips, the chance that
    // 60 draws miss one is below one in a billion.
    services().random().Seed(7);
    for (int i = 0; i < 60; ++i) {
        audio_->PlayTrickCompleteAudio();
    }
    std::set<std::string> played;
    for (const auto& sound : mixer().played()) {
        EXPECT_EQ(sound.channel, "oneShotAudios");
        EXPECT_TRUE(sound.oneShot);
        played.insert(sound.clip);
    }
    EXPECT_EQ(mixer().played().size(), 60u);
    // The set sorts the names, so the order here is alphabetical and says nothing about the order
    // of play.
    EXPECT_THAT(played, ElementsAre("bravo", "great", "nice"));
}

TEST_F(AudioManagerTest, NoTrickCompleteAlternativesMeansSilenceAndAWarning) {
    BuildAndStart();
    // The fixture leaves the list of alternatives empty, so there is nothing to draw from; the
    // call must return without picking an index.
    audio_->PlayTrickCompleteAudio();
    EXPECT_THAT(Played(), IsEmpty());
    EXPECT_THAT(logLines_, Contains(HasSubstr("no trick-complete sounds")));
}

TEST_F(AudioManagerTest, TheChannelsSitOnChildObjectsNamedAfterTheirFields) {
    Build();
    const auto& owner = audio_->gameObject();
    // Compares addresses, so the channel must sit on that very child and not on another object of
    // the same name.
    EXPECT_EQ(&audio_->bgMusic->gameObject(), owner.FindDescendant("bgMusic"));
    EXPECT_EQ(&audio_->horseMovement->gameObject(), owner.FindDescendant("horseMovement"));
    EXPECT_EQ(&audio_->oneShotAudios->gameObject(), owner.FindDescendant("oneShotAudios"));
    EXPECT_FALSE(audio_->oneShotAudios->loop);
}

}  // namespace
}  // namespace Trickfield
