/*
 * Checks what the player is told, and what stays on disk, when the progress file cannot be read or
 * written. The harness options replace the settings reader or writer with one that fails, and the
 * tests then compare three things: the on-screen notice, the log, and the bytes of settings.json.
 * Points serve as the marker throughout, since each save uses a different number and the total
 * after a restart shows which save was read.
 */
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/core/GameManager.h"
#include "game/core/ProgressNotice.h"
#include "harness/GameHarness.h"

namespace Trickfield {
namespace {

using ::testing::HasSubstr;
using ::testing::StartsWith;

// Reads in binary so that the comparison is byte for byte; a file that cannot be opened gives an
// empty string.
std::string Contents(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

std::string Notice(GameHarness& game) {
    return game.TextOf("noticeText").value_or("");
}

// Counts lines, not occurrences: a line that holds the text twice still adds one.
int LinesWith(const GameHarness& game, const std::string& part) {
    int count = 0;
    for (const std::string& line : game.logLines()) {
        count += line.find(part) != std::string::npos ? 1 : 0;
    }
    return count;
}

// The two frames let the store try its flush and the notice react to the outcome.
void SaveWith(GameHarness& game, int points) {
    game.gameManager().totalPoints = points;
    game.gameManager().SaveData();
    game.Frames(2);
}

TEST(ProgressNoticeTest, UnreadableProgressIsLeftAloneShownAndReadAtTheNextStart) {
    GameHarness game;
    game.Frames(1);
    EXPECT_FALSE(game.IsActive("noticeText")) << "nothing to say on a normal start";
    SaveWith(game, 900);
    const std::filesystem::path file = game.dataFolder() / "settings.json";
    const std::string saved = Contents(file);

    GameHarness::Options unreadable;
    // Fails the read with a permission error while the file itself stays intact, so the game has
    // progress that it knows of but cannot see.
    unreadable.settingsReader = [](const std::filesystem::path&, std::uintmax_t, std::string&,
                                   std::string& error) {
        error = std::string("it cannot be opened (") + std::strerror(EACCES) + ")";
        return false;
    };
    game.SetOptions(unreadable);
    game.Restart();
    game.Frames(2);
    EXPECT_THAT(Notice(game), StartsWith("Your progress could not be read: "));
    EXPECT_THAT(Notice(game), HasSubstr(std::strerror(EACCES)));
    EXPECT_EQ(LinesWith(game, "Your progress could not be read: "), 1);
    EXPECT_EQ(game.gameManager().totalPoints, 250) << "plays as from the start";

    // This total lives in memory only: the file must keep the 900 that could not be read.
    SaveWith(game, 1000);
    game.Seconds(ProgressNotice::kShowSeconds + 0.5);
    EXPECT_FALSE(game.IsActive("noticeText"));
    EXPECT_EQ(Contents(file), saved) << "nothing is saved over the unread progress";
    // Unread progress is not treated as damaged, so no file with that word in its name may appear
    // in the folder.
    for (const auto& entry : std::filesystem::directory_iterator(game.dataFolder())) {
        EXPECT_EQ(entry.path().filename().string().find("damaged"), std::string::npos);
    }
    EXPECT_EQ(LinesWith(game, "Progress can't be saved"), 0) << "told once, not twice";

    // Default options bring back the normal reader, and the next start finds 900, not the 1000
    // played meanwhile.
    game.SetOptions({});
    game.Restart();
    game.Frames(2);
    EXPECT_EQ(game.gameManager().totalPoints, 900);
    EXPECT_FALSE(game.IsActive("noticeText"));
}

TEST(ProgressNoticeTest, FailingSavesAreToldOnceAndTheirReturnOnceMore) {
    // Declared before the game because the writer holds a reference to it and must find it alive
    // for as long as the game runs.
    bool failing = false;
    GameHarness::Options options;
    options.settingsWriter = [&failing](const std::filesystem::path& target,
                                        std::string_view contents, std::string& error) {
        if (failing) {
            error = std::string("cannot write the temporary copy of ") + target.string() + ": " +
                    std::strerror(ENOSPC);
            return false;
        }
        return engine::WriteFileAtomically(target, contents, error);
    };
    GameHarness game(options);
    game.Frames(1);
    SaveWith(game, 300);
    const std::filesystem::path file = game.dataFolder() / "settings.json";
    const std::string saved = Contents(file);

    failing = true;
    SaveWith(game, 400);
    EXPECT_THAT(Notice(game), StartsWith("Progress can't be saved right now: "));
    EXPECT_THAT(Notice(game), HasSubstr(std::strerror(ENOSPC)));
    game.Seconds(ProgressNotice::kShowSeconds + 0.5);  // a flush tried every frame meanwhile
    EXPECT_FALSE(game.IsActive("noticeText"));
    // A second failing save with a new total must not raise the notice again.
    SaveWith(game, 500);
    EXPECT_FALSE(game.IsActive("noticeText")) << "told once while saves fail";
    EXPECT_EQ(LinesWith(game, std::strerror(ENOSPC)), 1);
    EXPECT_EQ(Contents(file), saved);

    // No new save is asked for here: the pending 500 goes out with the next flush, which also
    // brings the good news.
    failing = false;
    game.Frames(2);
    EXPECT_EQ(Notice(game), "Your progress is saved again.");
    game.Restart();
    game.Frames(1);
    EXPECT_EQ(game.gameManager().totalPoints, 500);
}

}  // namespace
}  // namespace Trickfield
