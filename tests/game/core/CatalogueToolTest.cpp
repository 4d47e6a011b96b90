/*
 * Runs the catalogue commands in-process on a private copy of tricks.json and checks the exit
 * code, the messages and the resulting file. The fixture makes the copy, Run captures both output
 * streams, and the file is then read back either as raw bytes or as parsed tricks. Exit code 0
 * means the command was carried out, 2 that the arguments, the input or the result were refused,
 * and 1 that writing failed. After a refusal or a failed write the catalogue must still hold
 * exactly its earlier bytes.
 */
#include "game/core/CatalogueTool.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "game/core/SavedTricks.h"
#include "tests/support/FileSizeLimit.h"

namespace Trickfield {
namespace {

namespace fs = std::filesystem;

// Reads in binary so that comparisons cover the exact bytes. A file that cannot be opened gives an
// empty string, not an error.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Replaces the earlier content. The temporary stream closes at the end of the statement, so a
// command run next sees the complete text.
void WriteFile(const fs::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// Works on a copy of the authored catalogue in a fresh temporary folder; the real asset is never
// rewritten.
class CatalogueTool : public ::testing::Test {
protected:
    // mkdtemp fills in the X characters in place, so folder is taken from pattern only after the
    // call. It is set before the asset checks, which lets TearDown remove the folder even when one
    // of them ends SetUp early.
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "catalogue-test-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        folder = pattern;
        file = folder / "tricks.json";
        const char* assets = std::getenv("HOOFSTRIDE_ASSETS");
        ASSERT_NE(assets, nullptr);
        fs::copy_file(fs::path(assets) / "tricks.json", file);
    }

    void TearDown() override { fs::remove_all(folder); }

    // Empties both streams first, so later checks see only the output of the latest command.
    int Run(const std::vector<std::string>& args) {
        out.str("");
        err.str("");
        return RunCatalogueTool(args, out, err);
    }

    // A failed read is recorded as a test failure and gives an empty list. A loop over that list
    // checks nothing, and tests that index into it assert its size first.
    std::vector<Trick> ReadBack() const {
        Result<RootObject> read = ReadSavedTricks(ReadFile(file));
        EXPECT_TRUE(read) << read.Error();
        return read ? std::move(read).Value().trick : std::vector<Trick>{};
    }

    // Nothing but the catalogue is left in the folder: no stray temporary.
    void ExpectOnlyTheCatalogue() const {
        std::vector<fs::path> entries;
        for (const auto& entry : fs::directory_iterator(folder)) {
            entries.push_back(entry.path().filename());
        }
        EXPECT_EQ(entries, std::vector<fs::path>{"tricks.json"});
    }

    fs::path folder;
    fs::path file;
    std::ostringstream out;
    std::ostringstream err;
};

TEST_F(CatalogueTool, UnlockAllThenClearGivesBackAFreshCatalogue) {
    ASSERT_EQ(Run({"unlock-all-tricks", file.string()}), 0) << err.str();
    for (const Trick& trick : ReadBack()) {
        EXPECT_TRUE(trick.isUnlocked) << trick.name;
        EXPECT_TRUE(trick.isReadyToPerform) << trick.name;
        EXPECT_EQ(trick.PracticeProgress(), trick.totalDuration) << trick.name;
    }
    EXPECT_NE(out.str().find("unlock-all-tricks"), std::string::npos) << out.str();

    ASSERT_EQ(Run({"clear-saved-data", file.string()}), 0) << err.str();
    const std::vector<Trick> cleared = ReadBack();
    ASSERT_EQ(cleared.size(), 11u);
    for (std::size_t i = 0; i < cleared.size(); ++i) {
        // Only the first two tricks, indexes 0 and 1, stay unlocked after clearing.
        EXPECT_EQ(cleared[i].isUnlocked, i < 2) << cleared[i].name;
        EXPECT_FALSE(cleared[i].isReadyToPerform) << cleared[i].name;
        EXPECT_EQ(cleared[i].PracticeProgress(), 0.0f) << cleared[i].name;
    }
    // Run emptied the stream before the second command, so the single newline counted here belongs
    // to clear-saved-data alone.
    const std::string summary = out.str();
    EXPECT_EQ(std::count(summary.begin(), summary.end(), '\n'), 1) << summary;
    EXPECT_EQ(err.str(), "");
    ExpectOnlyTheCatalogue();
}

TEST_F(CatalogueTool, SetTrickDurationsRepairsTotalsAndWritesReadableJson) {
    Result<RootObject> read = ReadSavedTricks(ReadFile(file));
    ASSERT_TRUE(read) << read.Error();
    Tricks tricks;
    tricks.trick = std::move(read).Value().trick;
    // Spoils exactly one total. The authored totals are consistent, so the summary must report 1
    // change; a higher count would mean that other tricks were touched.
    tricks.trick[3].totalDuration = 99.0f;
    WriteFile(file, ToSavedJson(tricks));

    ASSERT_EQ(Run({"set-trick-durations", file.string()}), 0) << err.str();

    const std::vector<Trick> repaired = ReadBack();
    ASSERT_EQ(repaired.size(), 11u);
    // Summed in float and in step order because the comparison below is exact; another type or
    // order could round differently.
    float sum = 0.0f;
    for (const ActionAndDuration& step : repaired[3].actionAndDuration) {
        sum += step.duration;
    }
    EXPECT_EQ(repaired[3].totalDuration, sum);
    EXPECT_NE(out.str().find("1 total durations changed"), std::string::npos) << out.str();

    // Two-space indentation, ending with a newline, as the asset is kept in the repository.
    const std::string text = ReadFile(file);
    // rfind with position 0 can match only at the start of the text, so this is a prefix test.
    EXPECT_EQ(text.rfind("{\n  \"trick\": [\n    {\n      \"name\": ", 0), 0u)
        << text.substr(0, 80);
    EXPECT_EQ(text.back(), '\n');
}

// The authoring menu's own labels name the same three commands as the short forms.
TEST_F(CatalogueTool, TheMenuLabelsRunTheSameCommands) {
    ASSERT_EQ(Run({"Unlock all tricks", file.string()}), 0) << err.str();
    for (const Trick& trick : ReadBack()) {
        EXPECT_TRUE(trick.isUnlocked) << trick.name;
        EXPECT_TRUE(trick.isReadyToPerform) << trick.name;
    }
    ASSERT_EQ(Run({"Clear Saved Data", file.string()}), 0) << err.str();
    const std::vector<Trick> cleared = ReadBack();
    ASSERT_EQ(cleared.size(), 11u);
    // Indexes 1 and 2 lie on either side of the limit between starter tricks and locked ones.
    EXPECT_TRUE(cleared[1].isUnlocked);
    EXPECT_FALSE(cleared[2].isUnlocked);
    EXPECT_FALSE(cleared[0].isReadyToPerform);
    ASSERT_EQ(Run({"Set Trick durations", file.string()}), 0) << err.str();
    EXPECT_NE(out.str().find("0 total durations changed"), std::string::npos) << out.str();
    // The labels are matched exactly, as they are shown.
    EXPECT_EQ(Run({"clear saved data", file.string()}), 2);
    EXPECT_NE(err.str().find("unknown command"), std::string::npos) << err.str();
}

TEST_F(CatalogueTool, RunningOnTheAuthoredCatalogueChangesNothing) {
    // The asset is kept in the tool's own layout with consistent totals, so rewriting it is a
    // no-op.
    const std::string before = ReadFile(file);
    ASSERT_EQ(Run({"set-trick-durations", file.string()}), 0) << err.str();
    EXPECT_EQ(ReadFile(file), before);
}

TEST_F(CatalogueTool, RefusalsLeaveTheFileUntouched) {
    const std::string original = ReadFile(file);
    const fs::path missing = folder / "missing.json";
    struct Case {
        std::vector<std::string> args;
        std::string message;
    };
    // The first three cases have the wrong number of arguments, counted without a program name.
    // The others have the right number but an unknown command or an unusable path.
    const std::vector<Case> cases = {
        {{}, "usage: catalogue"},
        {{"clear-saved-data"}, "usage: catalogue"},
        {{"clear-saved-data", file.string(), "extra"}, "usage: catalogue"},
        {{"unlock-everything", file.string()}, "unknown command 'unlock-everything'"},
        {{"clear-saved-data", missing.string()},
         "cannot read " + missing.string() + ": no such file"},
        {{"clear-saved-data", folder.string()}, "not a regular file"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Run(c.args), 2) << c.message;
        EXPECT_NE(err.str().find(c.message), std::string::npos) << err.str();
        EXPECT_EQ(out.str(), "");
    }
    EXPECT_EQ(ReadFile(file), original);
    // A refused command must not create the file it was asked to change.
    EXPECT_FALSE(fs::exists(missing));
}

TEST_F(CatalogueTool, InvalidFileIsRefusedAndKept) {
    // Positions count from 1, so the second record would need trickType 2; it has 5 and the whole
    // file is refused.
    const std::string broken = R"({"trick":[{"trickType":1,"isUnlocked":true},{"trickType":5}]})";
    WriteFile(file, broken);
    EXPECT_EQ(Run({"unlock-all-tricks", file.string()}), 2);
    EXPECT_NE(err.str().find("trick 2: trickType 5 does not match its position"), std::string::npos)
        << err.str();
    EXPECT_EQ(ReadFile(file), broken);
    ExpectOnlyTheCatalogue();
}

TEST_F(CatalogueTool, ResultThatTheGameCouldNotLoadIsNotWritten) {
    // Only a later trick is unlocked: clearing would lock it and leave nothing to play.
    const std::string text =
        R"({"trick":[{"trickType":1},{"trickType":2},{"trickType":3,"isUnlocked":true}]})";
    WriteFile(file, text);
    // The input loads, since trick 3 is unlocked. Clearing locks trick 3 but does not unlock
    // tricks 1 and 2, so the refusal comes from the result and not from the input.
    EXPECT_EQ(Run({"clear-saved-data", file.string()}), 2);
    EXPECT_NE(err.str().find("no trick in the saved catalogue is unlocked"), std::string::npos)
        << err.str();
    EXPECT_EQ(ReadFile(file), text);
    ExpectOnlyTheCatalogue();
}

TEST_F(CatalogueTool, FailedWriteKeepsTheOldFile) {
    // The inner block confines the size limit to the one command, so the reads and folder checks
    // afterwards run without it.
    const std::string original = ReadFile(file);
    {
        // The disk fills up after 64 bytes of the new catalogue.
        ScopedFileSizeLimit limit(64);
        EXPECT_EQ(Run({"unlock-all-tricks", file.string()}), 1);
    }
    EXPECT_NE(err.str().find("cannot write"), std::string::npos) << err.str();
    EXPECT_EQ(out.str(), "");
    EXPECT_EQ(ReadFile(file), original);
    ExpectOnlyTheCatalogue();
}

TEST_F(CatalogueTool, ALinkPlantedWhereTheTemporaryFileUsedToGoIsNotFollowed) {
    const fs::path victim = folder / "victim.txt";
    WriteFile(victim, "precious");
    fs::create_symlink(victim, folder / "tricks.json.tmp");
    ASSERT_EQ(Run({"unlock-all-tricks", file.string()}), 0) << err.str();
    EXPECT_EQ(ReadFile(victim), "precious");
    // If the planted link were renamed over the catalogue, the catalogue itself would now be a
    // link.
    EXPECT_FALSE(fs::is_symlink(file));
    EXPECT_EQ(ReadBack().size(), 11u);
}

// Files no catalogue can be: refused with the reason, never a crash, and the file stays.
TEST_F(CatalogueTool, OutOfRangeNumbersAndOversizedFilesAreRefused) {
    // Leaves the record and the list open; each case adds one bad member and closes them with }]}.
    const std::string prefix = R"({"trick":[{"trickType":1,"isUnlocked":true,)";
    struct Case {
        std::string text;
        std::string message;
    };
    // The 201-character name is one over the limit of 200. In the last case the name alone fills
    // the allowed 1048576 bytes and the JSON around it goes over. That name is also too long, so
    // the size has to be checked before the name.
    const std::vector<Case> cases = {
        {prefix + R"("totalDuration":1e400}]})", "number overflow"},
        {prefix + R"("reward":-5}]})", "trick 1: reward -5 is negative"},
        {prefix + R"("pointsToUnlock":-1}]})", "trick 1: pointsToUnlock -1 is negative"},
        {prefix + R"("name":")" + std::string(201, 'n') + R"("}]})",
         "trick 1: name is longer than 200 characters"},
        {prefix + R"("name":")" + std::string(kMaxSavedTricksBytes, 'n') + R"("}]})",
         "larger than 1048576 bytes"},
    };
    for (const Case& c : cases) {
        // Each case writes its own file, so no case depends on what the previous one left.
        WriteFile(file, c.text);
        EXPECT_EQ(Run({"unlock-all-tricks", file.string()}), 2) << c.message;
        EXPECT_NE(err.str().find(c.message), std::string::npos) << err.str();
        EXPECT_EQ(ReadFile(file), c.text);
    }
}

}  // namespace
}  // namespace Trickfield
