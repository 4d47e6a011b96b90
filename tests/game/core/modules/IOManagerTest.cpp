/*
 * Checks that IOManager stores records as JSON text files inside one data folder and leaves the
 * files around it alone. The tests work on real files in a temporary folder, and several list its
 * contents afterwards, so stray temporary files would show up. Two kinds of failure are kept
 * apart: a name that is not a plain file name gives std::invalid_argument, and a failed load or
 * save gives std::runtime_error.
 */
#include "game/core/modules/IOManager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace Trickfield {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

struct Rosette {
    std::string rider;
    int points = 0;
    std::vector<int> rounds;
};
// The generated from_json demands each member with a fitting type and throws otherwise, which the
// wrong-shape file below relies on. The macro has to stand in the same namespace as Rosette for
// nlohmann to find the functions.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(Rosette, rider, points, rounds)

// Turning this record into JSON fails (its text is not UTF-8).
struct BrokenRecord {};
// The assignment itself succeeds; nlohmann throws only when the value is turned into text, so the
// failure comes after the conversion to JSON.
void to_json(nlohmann::json& j, const BrokenRecord&) {
    j = std::string("\xff\xfe");
}

// A fresh data folder per test, inside a parent folder so that files landing beside the data
// folder would be seen.
class IOManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A random name keeps test runs going on at the same time out of each other's folders.
        std::random_device random;
        parent = fs::temp_directory_path() / ("hoofstride-io-" + std::to_string(random()));
        fs::create_directories(parent / "data");
    }
    void TearDown() override { fs::remove_all(parent); }

    static std::string ReadText(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    static void WriteText(const fs::path& path, const std::string& text) {
        std::ofstream(path, std::ios::binary) << text;
    }
    // directory_iterator promises no order, so a folder with more than one entry needs
    // UnorderedElementsAre.
    std::vector<std::string> Entries(const fs::path& folder) const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder)) {
            names.push_back(entry.path().filename().string());
        }
        return names;
    }

    fs::path parent;
    fs::path data() const { return parent / "data"; }
};

TEST_F(IOManagerTest, FullPathIsInsideTheFolder) {
    const IOManager io(data());
    EXPECT_EQ(IOManager::fileExtension, ".txt");
    EXPECT_EQ(io.GetFullPath("progress"), data() / "progress.txt");
    // The extension is appended, not swapped in: replacing it would turn "my save.v2" into "my
    // save.txt".
    EXPECT_EQ(io.GetFullPath("my save.v2"), data() / "my save.v2.txt");
}

TEST_F(IOManagerTest, RecordsRoundTripThroughJsonFiles) {
    const IOManager io(data());
    const Rosette saved{"Ombry", 250, {3, 1, 4}};
    EXPECT_FALSE(io.Exists("rosette"));

    io.SaveFile(saved, "rosette");

    EXPECT_TRUE(io.Exists("rosette"));
    EXPECT_THAT(Entries(data()), ::testing::ElementsAre("rosette.txt"));
    EXPECT_THAT(Entries(parent), ::testing::ElementsAre("data"));
    EXPECT_EQ(nlohmann::json::parse(ReadText(data() / "rosette.txt")),
              nlohmann::json({{"rider", "Ombry"}, {"points", 250}, {"rounds", {3, 1, 4}}}));

    const Rosette loaded = io.LoadFile<Rosette>("rosette");
    EXPECT_EQ(loaded.rider, "Ombry");
    EXPECT_EQ(loaded.points, 250);
    EXPECT_THAT(loaded.rounds, ::testing::ElementsAre(3, 1, 4));
}

TEST_F(IOManagerTest, SavingReplacesTheFileAndLeavesNothingElse) {
    const IOManager io(data());
    io.SaveFile(Rosette{"Ombry", 1, {}}, "rosette");
    io.SaveFile(Rosette{"Drovan", 2, {}}, "rosette");

    EXPECT_EQ(io.LoadFile<Rosette>("rosette").rider, "Drovan");
    EXPECT_THAT(Entries(data()), ::testing::ElementsAre("rosette.txt"));
}

TEST_F(IOManagerTest, FailedSaveKeepsThePreviousFile) {
    const IOManager io(data());
    io.SaveFile(Rosette{"Ombry", 1, {}}, "record");
    const std::string before = ReadText(data() / "record.txt");

    try {
        // nlohmann's exceptions do not derive from std::runtime_error, so SaveFile has to
        // translate the failure for the handler below to catch it.
        io.SaveFile(BrokenRecord{}, "record");
        FAIL() << "the broken record was saved";
    } catch (const std::runtime_error& e) {
        EXPECT_THAT(e.what(), HasSubstr((data() / "record.txt").string()));
    }
    EXPECT_EQ(ReadText(data() / "record.txt"), before);
    EXPECT_THAT(Entries(data()), ::testing::ElementsAre("record.txt"));

    // A save that cannot take the place of what is there (here a folder in the way) fails
    // without leaving its temporary file behind.
    fs::create_directories(data() / "blocked.txt" / "inside");
    EXPECT_THROW(io.SaveFile(Rosette{}, "blocked"), std::runtime_error);
    EXPECT_TRUE(fs::is_directory(data() / "blocked.txt" / "inside"));
    EXPECT_THAT(Entries(data()), ::testing::UnorderedElementsAre("record.txt", "blocked.txt"));
}

// A link planted where a save might put its temporary text, or a second game saving the same
// record, must not redirect or tear the save.
TEST_F(IOManagerTest, PlantedLinksBesideARecordRedirectNothing) {
    const IOManager io(data());
    WriteText(parent / "victim.txt", "keep me");
    // Opening this name for writing would follow the link and overwrite victim.txt. The link is
    // still listed after the save, so the save must pick another name for its temporary text and
    // leave this one in place.
    fs::create_symlink(parent / "victim.txt", data() / "record.txt.tmp");

    io.SaveFile(Rosette{"Ombry", 3, {1, 2}}, "record");

    EXPECT_EQ(ReadText(parent / "victim.txt"), "keep me");
    EXPECT_EQ(io.LoadFile<Rosette>("record").points, 3);
    EXPECT_THAT(Entries(data()), ::testing::UnorderedElementsAre("record.txt", "record.txt.tmp"));
}

TEST_F(IOManagerTest, SavingCreatesAMissingDataFolder) {
    const IOManager io(parent / "new" / "data");
    io.SaveFile(Rosette{"Ombry", 1, {}}, "rosette");
    EXPECT_EQ(io.LoadFile<Rosette>("rosette").points, 1);
}

TEST_F(IOManagerTest, DeleteAssetRemovesOnlyThatFile) {
    const IOManager io(data());
    io.SaveFile(Rosette{}, "keep");
    io.SaveFile(Rosette{}, "drop");

    io.DeleteAsset("drop");
    EXPECT_FALSE(io.Exists("drop"));
    EXPECT_TRUE(io.Exists("keep"));
    EXPECT_NO_THROW(io.DeleteAsset("drop"));
}

TEST_F(IOManagerTest, LoadingAMissingOrBadFileIsAnErrorNamingTheFile) {
    const IOManager io(data());
    // These fail at different stages: garbled and empty while the text is parsed, wrongshape while
    // the record is filled, and folder because it cannot be read as a file.
    WriteText(data() / "garbled.txt", "{\"rider\": \"Ombry\", ");
    WriteText(data() / "wrongshape.txt", "{\"rider\": 5, \"points\": \"many\", \"rounds\": []}");
    WriteText(data() / "empty.txt", "");
    fs::create_directory(data() / "folder.txt");

    for (const std::string name : {"missing", "garbled", "wrongshape", "empty", "folder"}) {
        try {
            io.LoadFile<Rosette>(name);
            ADD_FAILURE() << name << " loaded";
        } catch (const std::runtime_error& e) {
            EXPECT_THAT(e.what(), HasSubstr((data() / (name + ".txt")).string())) << name;
        }
    }
}

TEST_F(IOManagerTest, RefusesNamesThatAreNotPlainFileNames) {
    const IOManager io(data());
    // The name "../outside" plus the extension would lead to exactly this file, so a delete that
    // escaped the data folder would show.
    WriteText(parent / "outside.txt", "{}");
    // Double dots are refused anywhere in a name, even in "a..b", and backslashes even where the
    // platform takes them as ordinary characters. The explicit lengths keep the text from a null
    // byte onwards; without the 8, the string would end at "nul" and no longer test the null byte.
    const std::vector<std::string> refused = {
        "",
        "/etc/passwd",
        "/tmp/x",
        "sub/file",
        "..\\outside",
        "back\\slash",
        "..",
        "a..b",
        "../outside",
        std::string("nul\0byte", 8),
        std::string("\0", 1),
    };
    for (const std::string& name : refused) {
        const std::string shown = "\"" + name + "\"";
        EXPECT_THROW(io.GetFullPath(name), std::invalid_argument) << shown;
        EXPECT_THROW(io.SaveFile(Rosette{}, name), std::invalid_argument) << shown;
        EXPECT_THROW(io.LoadFile<Rosette>(name), std::invalid_argument) << shown;
        EXPECT_THROW(io.Exists(name), std::invalid_argument) << shown;
        EXPECT_THROW(io.DeleteAsset(name), std::invalid_argument) << shown;
    }
    EXPECT_TRUE(Entries(data()).empty());
    EXPECT_TRUE(fs::exists(parent / "outside.txt"));
}

TEST_F(IOManagerTest, RefusalMessageNamesTheBadName) {
    const IOManager io(data());
    try {
        io.GetFullPath("../outside");
        FAIL() << "the name was accepted";
    } catch (const std::invalid_argument& e) {
        EXPECT_THAT(e.what(), HasSubstr("\"../outside\""));
    }
}

}  // namespace
}  // namespace Trickfield
