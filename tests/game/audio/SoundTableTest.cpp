/*
 * Checks how the JSON sound table is loaded into an audio manager, first with the game's own table
 * and then with small ones written to a temporary folder. The made-up tables mix usable rows with
 * broken ones to show what is kept, what is dropped and what is only logged. A table that cannot
 * be read at all must return false and leave the manager's rows alone.
 */
#include "game/audio/SoundTable.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/resources/Resources.h"
#include "game/audio/AudioManager.h"
#include "game/core/AllEnums.h"
#include "tests/support/TempFolder.h"

namespace Trickfield {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

class SoundTableTest : public ::testing::Test {
protected:
    SoundTableTest() {
        log_.SetEcho(false);
        log_.messageReceived.Add([this](const std::string& message, const std::string&,
                                        engine::LogKind) { messages_.push_back(message); });
    }

    // Creates the folders on the way, so that a test can name a nested path in an empty temporary
    // folder.
    void Write(const std::string& relative, const std::string& text) {
        const auto file = assets_.path() / relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
    }

    // A silent 16-bit mono WAV of `length` seconds at 8 kHz.
    void WriteSilentClip(const std::string& clipPath, float length) {
        // A clip of 2.5 seconds has 20000 frames, and at two bytes each 40000 bytes of data.
        const auto frames = static_cast<std::uint32_t>(length * 8000.0f);
        // Writes a number with its lowest byte first, as WAV files require: 8000 is 0x1F40 and
        // becomes 40 1F 00 00.
        const auto le = [](std::uint32_t value, int bytes) {
            std::string out;
            for (int i = 0; i < bytes; ++i) {
                out += static_cast<char>((value >> (8 * i)) & 0xFF);
            }
            return out;
        };
        // In order: PCM, one channel, 8000 frames a second, 16000 bytes a second, 2 bytes a frame
        // and 16 bits a sample. Changing the rate or sample size means changing the figures
        // derived from it too.
        const std::string format =
            le(1, 2) + le(1, 2) + le(8000, 4) + le(16000, 4) + le(2, 2) + le(16, 2);
        // The 16 is the size in bytes of the format block above: 2 + 2 + 4 + 4 + 2 + 2.
        const std::string chunks = "fmt " + le(16, 4) + format + "data" + le(frames * 2, 4) +
                                   std::string(frames * 2, '\0');
        // The RIFF size leaves out its own eight-byte header but counts the word "WAVE", hence the
        // added 4.
        Write(clipPath + ".wav",
              "RIFF" + le(4 + static_cast<std::uint32_t>(chunks.size()), 4) + "WAVE" + chunks);
    }

    TempFolder assets_;
    engine::Log log_;
    std::vector<std::string> messages_;
    // Stands alone without a scene, as these tests only fill it and look things up in it.
    AudioManager manager_;
};

TEST_F(SoundTableTest, TheShippedTableGivesEverySoundAndTheMusicAClip) {
    engine::Resources resources(engine::Paths::AssetsFolder(), log_);
    ASSERT_TRUE(LoadSoundTable(manager_, resources, log_));
    EXPECT_THAT(messages_, IsEmpty());

    // Goes through the enum's values and not the table's rows, so a sound that the table forgot
    // shows up as a missing row.
    for (int value = 0; value <= static_cast<int>(AudioTypes::Ombry_Thanks_Boy); ++value) {
        const auto type = static_cast<AudioTypes>(value);
        SCOPED_TRACE(ToString(type));
        const AudioFiles* row = manager_.FindRow(type);
        ASSERT_NE(row, nullptr);
        ASSERT_NE(row->clip, nullptr);
        EXPECT_GT(manager_.GiveMeAudioDuration(type), 0.0f);
    }
    EXPECT_THAT(manager_.trickCompleteRandomAudios, ::testing::Not(IsEmpty()));
    for (const auto& music : {manager_.practiceIdleBGM, manager_.performBGM, manager_.normalBGM}) {
        ASSERT_NE(music, nullptr);
        EXPECT_GT(music->length, 0.0f);
    }
    EXPECT_NE(manager_.practiceIdleBGM, manager_.normalBGM);
    EXPECT_NE(manager_.performBGM, manager_.normalBGM);
}

TEST_F(SoundTableTest, KeepsTheRowsInTableOrderAndLogsWhatItCannotUse) {
    WriteSilentClip("Audio/neigh", 2.5f);
    WriteSilentClip("Audio/neigh2", 1.0f);
    WriteSilentClip("Audio/nice", 0.5f);
    WriteSilentClip("Audio/calm", 4.0f);
    // One good row, then one of each trouble: a name that is no known sound, a number in place of
    // a name, a clip without a file and a second row for the same sound. One alternative is
    // missing as well, and two of the three music entries are left out.
    Write("Audio/sounds.json", R"({
        "sounds": [
            {"name": "neigh", "audioType": "Horse_neigh", "clip": "Audio/neigh"},
            {"name": "moo", "audioType": "Cow_moo", "clip": "Audio/neigh"},
            {"name": "number", "audioType": 3, "clip": "Audio/neigh"},
            {"name": "drop", "audioType": "Drop", "clip": "Audio/missing"},
            {"name": "neigh again", "audioType": "Horse_neigh", "clip": "Audio/neigh2"}
        ],
        "trickCompleteRandomAudios": ["Audio/nice", "Audio/missing"],
        "normalBGM": "Audio/calm"
    })");
    engine::Resources resources(assets_.path(), log_);
    ASSERT_TRUE(LoadSoundTable(manager_, resources, log_));

    std::vector<std::string> rows;
    for (const AudioFiles& row : manager_.allAudioFiles) {
        rows.push_back(row.name + "=" + (row.clip ? row.clip->name : "silent"));
    }
    // A row whose type is not recognised is dropped, while a known sound whose clip did not load
    // keeps its row without a clip. The repeated Horse_neigh stays, in table order.
    EXPECT_THAT(rows, ElementsAre("neigh=neigh", "drop=silent", "neigh again=neigh2"));
    EXPECT_EQ(manager_.allAudioFiles[0].audioType, AudioTypes::Horse_neigh);
    // With two Horse_neigh rows the first one counts: 2.5 seconds, not 1.0.
    EXPECT_FLOAT_EQ(manager_.GiveMeAudioDuration(AudioTypes::Horse_neigh), 2.5f);
    // A missing alternative is left out altogether, unlike a missing clip in a row, so a random
    // draw cannot land on an empty entry.
    ASSERT_EQ(manager_.trickCompleteRandomAudios.size(), 1u);
    EXPECT_EQ(manager_.trickCompleteRandomAudios[0]->name, "nice");
    ASSERT_NE(manager_.normalBGM, nullptr);
    EXPECT_FLOAT_EQ(manager_.normalBGM->length, 4.0f);
    // Music that the table does not name stays null and is logged below, yet the load as a whole
    // still succeeds.
    EXPECT_EQ(manager_.performBGM, nullptr);

    EXPECT_THAT(messages_, Contains(HasSubstr("unknown sound \"Cow_moo\"")));
    EXPECT_THAT(messages_, Contains(HasSubstr("unknown sound \"\"")));
    EXPECT_THAT(messages_, Contains(HasSubstr("the clip of Drop did not load")));
    EXPECT_THAT(messages_, Contains(HasSubstr("performBGM names no clip")));
}

TEST_F(SoundTableTest, AnUnreadableTableLeavesTheManagerAsItWas) {
    // Gives the manager a row beforehand; without it, "left as it was" could not be told from
    // "emptied".
    manager_.allAudioFiles = {{"kept", AudioTypes::Drop, nullptr}};
    engine::Resources resources(assets_.path(), log_);
    EXPECT_FALSE(LoadSoundTable(manager_, resources, log_));
    EXPECT_THAT(messages_, Contains(HasSubstr("is missing")));

    // Cut off in the middle, so it does not parse; it is reported in the same words as JSON of the
    // wrong shape.
    Write("Audio/sounds.json", "[1, 2");
    // Drops the message about the missing file, so the next check sees only what the second
    // attempt logged.
    messages_.clear();
    EXPECT_FALSE(LoadSoundTable(manager_, resources, log_));
    EXPECT_THAT(messages_, Contains(HasSubstr("is not a JSON object")));
    ASSERT_EQ(manager_.allAudioFiles.size(), 1u);
    EXPECT_EQ(manager_.allAudioFiles[0].name, "kept");
}

}  // namespace
}  // namespace Trickfield
