/*
 * Exercises GameManager inside a running engine: loading and saving progress, score text, input
 * and focus events, canvases and thumbnails. A typical test starts an engine, puts values into the
 * settings store, then calls Build, during which the manager wakes and loads; anything stored
 * after that comes too late for the load. The data folder outlives an engine, so one manager can
 * save and a later one can read. Loops over several cases therefore empty the folder before each
 * restart. Results are read from the manager's fields, the store, files in the data folder and the
 * captured log and error lines.
 */
#include <algorithm>
#include <climits>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "engine/audio/AudioMixer.h"
#include "engine/fx/ParticleEffect.h"
#include "engine/input/KeyCode.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "engine/runtime/Engine.h"
#include "engine/store/SettingsStore.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/TextLabel.h"
#include "game/core/GameManager.h"
#include "game/core/SavedTricks.h"

namespace Trickfield {
namespace {

// A small authored catalogue: four tricks, the first two unlocked.
Tricks AuthoredCatalogue() {
    Tricks tricks;
    // Types run from 1 while list positions run from 0, so the trick of type 3 sits at index 2;
    // the tests below rely on that.
    for (int type = 1; type <= 4; ++type) {
        Trick trick;
        trick.name = "Trick " + std::to_string(type);
        trick.trickType = static_cast<TrickType>(type);
        trick.isUnlocked = true;  // ClearSavedData locks all but the starters
        trick.actionAndDuration = {{InputAction::swipeUp, 1.5f}};
        trick.totalDuration = 1.5f;
        // Starts above zero so that a reset to 0 on the first start can be told from a catalogue
        // left as it was.
        trick.SetPracticeProgress(1.0f);
        trick.pointsToUnlock = 100 * type;
        tricks.trick.push_back(trick);
    }
    return tricks;
}

// Adds scene building and store access to the engine fixture. Build can be called twice in one
// scene, which gives two managers side by side.
class GameManagerTest : public EngineFixture {
protected:
    // Builds the game manager the way a scene builder does: fields first, then it wakes.
    GameManager& Build() {
        // Waking is held back while this local lives, and it ends as Build returns, so callers
        // receive a manager that has already loaded. It needs a name: a temporary would end with
        // its own statement, before the fields are set.
        auto batch = scene().BeginBatch();
        auto& object = scene().CreateObject("GameManager");
        auto& manager = object.AddComponent<GameManager>();
        manager.availableTricks = AuthoredCatalogue();
        auto& score = scene().CreateUIObject("scoreText");
        manager.scoreText = &score.AddComponent<engine::TextLabel>();
        manager.cameraObject = &scene().CreateObject("cameraObject");
        manager.mainCanvas = &scene().CreateUIObject("mainCanvas").AddComponent<engine::Canvas>();
        manager.screenTranstion =
            &scene().CreateObject("screenTranstion").AddComponent<engine::ParticleEffect>();
        return manager;
    }

    // A new run of the game on the same data folder.
    void Restart() { StartEngine(); }

    engine::SettingsStore& store() { return services().settings(); }
};

TEST_F(GameManagerTest, FirstStartResetsTheCatalogueAndWritesNothing) {
    Restart();
    GameManager& manager = Build();
    ASSERT_EQ(GameManager::GetInstance(), &manager);
    ASSERT_EQ(manager.availableTricks.trick.size(), 4u);
    for (const Trick& trick : manager.availableTricks.trick) {
        const int type = static_cast<int>(trick.trickType);
        // All four tricks were authored unlocked, so finding types 3 and 4 locked proves that the
        // reset ran.
        EXPECT_EQ(trick.isUnlocked, type <= 2) << type;
        EXPECT_EQ(trick.PracticeProgress(), 0.0f);
        EXPECT_FALSE(trick.isReadyToPerform);
    }
    EXPECT_EQ(manager.scoreText->text(), "250");
    EXPECT_EQ(manager.gameState(), GameState::MainMenu);
    // The store is flushed at the end of a frame, so frames must pass before a missing file shows
    // that nothing was written.
    Frames(2);
    EXPECT_FALSE(store().HasKey("TrickData"));
    EXPECT_FALSE(store().HasKey("TotalScore"));
    EXPECT_FALSE(std::filesystem::exists(dataFolder_.path() / "settings.json"));
}

TEST_F(GameManagerTest, SavedProgressReplacesTheCatalogueWholeAndSurvivesARestart) {
    Restart();
    GameManager& first = Build();
    first.availableTricks.trick.pop_back();           // a shorter list
    first.availableTricks.trick[0].name = "Renamed";  // any field comes from the save
    first.availableTricks.trick[1].SetPracticeProgress(1.5f);
    first.availableTricks.trick[2].isUnlocked = true;
    first.totalPoints = 1234;
    first.SaveData();
    // Copied by value, because the first manager belongs to the engine that Restart replaces and
    // must not be touched afterwards.
    const Tricks saved = first.availableTricks;
    Frames(1);  // the store is flushed at the end of the frame

    Restart();
    GameManager& second = Build();
    EXPECT_EQ(second.availableTricks.trick, saved.trick);
    EXPECT_EQ(second.totalPoints, 1234);
    EXPECT_EQ(second.scoreText->text(), "1234");
    EXPECT_TRUE(second.availableTricks.trick[1].isReadyToPerform);
    // The picture lists follow the three loaded tricks, not the four of the authored catalogue.
    EXPECT_EQ(second.allTrickThumbnails.size(), 3u);
    EXPECT_EQ(second.allTrickDisabledThumbnails.size(), 3u);
    // The loaded text is logged behind this exact prefix, and the whole line is compared, so a
    // change to either the prefix or the JSON layout fails here.
    EXPECT_NE(
        std::find(logLines_.begin(), logLines_.end(), "kjdfhksdjhfkj  :" + ToSavedJson(saved)),
        logLines_.end());
}

TEST_F(GameManagerTest, SavedTricksWithoutATotalScoreLeaveZeroPoints) {
    Restart();
    store().SetString("TrickData", ToSavedJson(AuthoredCatalogue()));
    GameManager& manager = Build();
    // Once tricks are saved, a missing total counts as 0 and not as the 250 points of a first
    // start.
    EXPECT_EQ(manager.totalPoints, 0);
    EXPECT_EQ(manager.scoreText->text(), "0");
}

// One stored text that cannot be used as a whole; what labels the case in failure output.
struct BadProgress {
    const char* what;
    std::string text;
};

TEST_F(GameManagerTest, UnusableSavedProgressIsKeptAsideAndTheGameStartsFresh) {
    Tricks noneUnlocked = AuthoredCatalogue();
    for (Trick& trick : noneUnlocked.trick) {
        trick.isUnlocked = false;
    }
    // The cases fail at different depths: broken syntax, a number that cannot be represented, a
    // missing member, an enumeration value out of range, and finally a well-formed list that is
    // refused because it leaves no trick to play.
    const std::vector<BadProgress> cases = {
        {"not JSON", "{\"trick\": ["},
        {"a number beyond the range of a double", "{\"trick\": [{\"totalDuration\": 1e400}]}"},
        {"no trick member", "{\"tricks\": []}"},
        {"unknown gait",
         "{\"trick\":[{\"name\":\"x\",\"isUnlocked\":true,\"trickType\":1,\"horseMoveType\":7}]}"},
        {"nothing unlocked", ToSavedJson(noneUnlocked)},
    };
    for (const BadProgress& bad : cases) {
        SCOPED_TRACE(bad.what);
        // Leftover settings or kept copies from the previous case would spoil the count of exactly
        // one copy below.
        std::filesystem::remove_all(dataFolder_.path());
        Restart();
        store().SetString("TrickData", bad.text);
        store().SetInt("TotalScore", 777);
        // Cleared just before Build, so the single line expected next comes from this load.
        errorLines_.clear();
        GameManager& manager = Build();

        ASSERT_EQ(errorLines_.size(), 1u);
        EXPECT_NE(errorLines_[0].find("unusable"), std::string::npos);
        EXPECT_EQ(manager.availableTricks.trick.size(), 4u);
        EXPECT_TRUE(manager.availableTricks.trick[0].isUnlocked);
        EXPECT_FALSE(manager.availableTricks.trick[2].isUnlocked);
        // The total is stored under its own key and survives even when the tricks are given up.
        EXPECT_EQ(manager.totalPoints, 777);

        int keptCopies = 0;
        // No frame has run since Build, so the copy must be written during the load itself and not
        // by the flush at the end of a frame.
        for (const auto& entry : std::filesystem::directory_iterator(dataFolder_.path())) {
            // rfind with start position 0 can match only at the beginning, which makes this a
            // prefix test.
            if (entry.path().filename().string().rfind("unusable-TrickData-", 0) == 0) {
                std::ifstream in(entry.path());
                const std::string kept((std::istreambuf_iterator<char>(in)), {});
                EXPECT_EQ(kept, bad.text);
                ++keptCopies;
            }
        }
        EXPECT_EQ(keptCopies, 1);
    }
}

// Saved progress on every trick of the small catalogue: trick k practised k / 4 seconds, all
// unlocked.
Tricks PractisedCatalogue() {
    Tricks tricks = AuthoredCatalogue();
    for (Trick& trick : tricks.trick) {
        // Quarters are exact in a float, so later comparisons need no tolerance. Each trick gets
        // its own value, 0.25 to 1.0, so progress handed to the wrong trick shows up.
        trick.SetPracticeProgress(0.25f * static_cast<float>(trick.trickType));
    }
    return tricks;
}

// The saved list with one record's JSON replaced (or, past the end, added).
std::string WithRecord(std::size_t index, const std::string& record) {
    auto json = nlohmann::ordered_json::parse(ToSavedJson(PractisedCatalogue()));
    // With four tricks, indices 0 to 3 replace a record and index 4 appends a fifth.
    if (index < json["trick"].size()) {
        json["trick"][index] = nlohmann::ordered_json::parse(record);
    } else {
        json["trick"].push_back(nlohmann::ordered_json::parse(record));
    }
    return json.dump();
}

// One record patched: the record of the trick at `index` with `members` laid over it.
std::string WithMembers(std::size_t index, const std::string& members) {
    auto record = nlohmann::ordered_json::parse(ToSavedJson(PractisedCatalogue()))["trick"][index];
    // update overwrites members of the same name, adds new ones and leaves the rest alone. The
    // argument comes without braces: "reward":-5 becomes {"reward":-5} before parsing.
    record.update(nlohmann::ordered_json::parse("{" + members + "}"));
    return WithRecord(index, record.dump());
}

TEST_F(GameManagerTest, ABrokenSavedRecordCostsOnlyItsOwnTrick) {
    // The field named is a fragment the error line must contain. Since types start at 1, a
    // brokenType of 0 matches no trick.
    struct Case {
        const char* what;
        std::string text;
        int brokenType;  // 0: every authored trick keeps its progress
        std::string named;
    };
    // Indices count from 0 but messages count from 1, so a patch at index 2 is reported as trick
    // 3. Records appended at index 4 are reported as trick 5 and harm none of the four real ones.
    // Type 9 is a valid type that this small catalogue lacks, whereas 12 lies beyond the last
    // type.
    const std::vector<Case> cases = {
        {"a wrong type in one member", WithMembers(2, R"("reward":"lots")"), 3, "trick 3: reward"},
        {"a progress that was not a number", WithMembers(1, R"("practiceProgress":null)"), 2,
         "trick 2: practiceProgress"},
        {"a negative reward", WithMembers(3, R"("reward":-5)"), 4, "trick 4: reward -5"},
        {"a name beyond any screen", WithMembers(0, "\"name\":\"" + std::string(300, 'x') + "\""),
         1, "trick 1: name is longer"},
        {"a twelfth trick", WithRecord(4, R"({"trickType":12,"isUnlocked":true})"), 0,
         "trick 5: trickType 12"},
        {"a trick twice", WithRecord(4, R"({"trickType":2,"isUnlocked":true})"), 0,
         "trick 5: trickType 2 appears more than once"},
        {"a trick the catalogue lacks", WithRecord(4, R"({"trickType":9,"isUnlocked":true})"), 0,
         "type 9 is not in the catalogue"},
        {"a record that is not one", WithRecord(1, "[1, 2]"), 2, "trick 2 must be an object"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(dataFolder_.path());
        Restart();
        store().SetString("TrickData", c.text);
        store().SetInt("TotalScore", 777);
        errorLines_.clear();
        GameManager& manager = Build();

        ASSERT_EQ(manager.availableTricks.trick.size(), 4u);
        for (const Trick& trick : manager.availableTricks.trick) {
            const int type = static_cast<int>(trick.trickType);
            // The broken trick falls back to its first-start state while its neighbours keep
            // theirs. With a bad reward on type 3, that trick is locked at progress 0, and type 4
            // stays unlocked at 1.0.
            if (type == c.brokenType) {
                EXPECT_EQ(trick.PracticeProgress(), 0.0f) << "the broken trick starts afresh";
                EXPECT_EQ(trick.isUnlocked, type <= 2) << type;
            } else {
                EXPECT_EQ(trick.PracticeProgress(), 0.25f * static_cast<float>(type)) << type;
                EXPECT_TRUE(trick.isUnlocked) << type;
            }
        }
        EXPECT_EQ(manager.totalPoints, 777);
        // The whole load reports in one line, which must both say that the damage is partial and
        // name the record.
        ASSERT_EQ(errorLines_.size(), 1u);
        EXPECT_NE(errorLines_[0].find("partly unusable"), std::string::npos) << errorLines_[0];
        EXPECT_NE(errorLines_[0].find(c.named), std::string::npos) << errorLines_[0];

        std::vector<std::string> kept;
        for (const auto& entry : std::filesystem::directory_iterator(dataFolder_.path())) {
            if (entry.path().filename().string().starts_with("unusable-TrickData-")) {
                std::ifstream in(entry.path());
                kept.emplace_back((std::istreambuf_iterator<char>(in)),
                                  std::istreambuf_iterator<char>());
            }
        }
        // Comparing the whole list checks at once that there is one copy and that its text is
        // unchanged.
        EXPECT_EQ(kept, std::vector<std::string>{c.text}) << "the whole stored text is kept";
    }
}

TEST_F(GameManagerTest, SavedTricksOutOfOrderAreMatchedByType) {
    Tricks outOfOrder = PractisedCatalogue();
    std::swap(outOfOrder.trick[0], outOfOrder.trick[1]);
    Restart();
    store().SetString("TrickData", ToSavedJson(outOfOrder));
    GameManager& manager = Build();
    // The result is in catalogue order, not in saved order, with each trick's progress still
    // attached to its type.
    EXPECT_EQ(manager.availableTricks.trick, PractisedCatalogue().trick);
}

TEST_F(GameManagerTest, StoredShowPointsAreReadSensiblyOrTheReasonIsLogged) {
    // The total is stored through a function because the cases differ in the type of the stored
    // value, not just in the value.
    struct Case {
        const char* what;
        std::function<void(engine::SettingsStore&)> store;
        int points;
        bool warned;
    };
    // Readable values are converted with a warning: 900.5 loses its fraction, the text 1200
    // becomes a number, and 3e9 is held at INT_MAX, 2147483647. A negative value, NaN, infinity or
    // words give 0; infinity is not held at the maximum as 3e9 is.
    const std::vector<Case> cases = {
        {"whole", [](auto& s) { s.SetInt("TotalScore", 900); }, 900, false},
        {"a real number", [](auto& s) { s.SetFloat("TotalScore", 900.5f); }, 900, true},
        {"a text", [](auto& s) { s.SetString("TotalScore", "1200"); }, 1200, true},
        {"negative", [](auto& s) { s.SetInt("TotalScore", -50); }, 0, true},
        {"a real beyond int", [](auto& s) { s.SetFloat("TotalScore", 3e9f); }, INT_MAX, true},
        {"not a number", [](auto& s) { s.SetFloat("TotalScore", NAN); }, 0, true},
        {"endless", [](auto& s) { s.SetFloat("TotalScore", INFINITY); }, 0, true},
        {"words", [](auto& s) { s.SetString("TotalScore", "lots"); }, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(dataFolder_.path());
        Restart();
        // Valid tricks are stored alongside, so the total is the one odd value in the load.
        store().SetString("TrickData", ToSavedJson(AuthoredCatalogue()));
        c.store(store());
        logLines_.clear();
        GameManager& manager = Build();
        EXPECT_EQ(manager.totalPoints, c.points);
        // This warning goes to the log lines, not to the error lines that the broken-tricks tests
        // read.
        const bool warned = std::any_of(
            logLines_.begin(), logLines_.end(),
            [](const std::string& line) { return line.starts_with("The stored show points"); });
        EXPECT_EQ(warned, c.warned);
    }
}

TEST_F(GameManagerTest, ScoreTextShowsTheGivenScoreOrTheTotal) {
    Restart();
    GameManager& manager = Build();
    manager.totalPoints = 42;
    // Zero is a score to show like any other; a negative argument asks for totalPoints instead,
    // hence 42 after -5.
    manager.SetScoreText(0);
    EXPECT_EQ(manager.scoreText->text(), "0");
    manager.SetScoreText(-5);
    EXPECT_EQ(manager.scoreText->text(), "42");
    manager.SetScoreText(1000);
    EXPECT_EQ(manager.scoreText->text(), "1000");
}

TEST_F(GameManagerTest, PerFrameHookAndBackKey) {
    Restart();
    Build();
    platform_->PressKey(engine::KeyCode::Escape);
    Frames(1);  // nobody listens: nothing happens

    int frames = 0;
    int backPresses = 0;
    // Both events are static and outlive this test, while the lambdas refer to its local counters.
    // The tokens must therefore be used to remove them before the function returns, or a later
    // frame would call into dead variables.
    const auto updateToken = GameManager::UpdateHandler.Add([&] { ++frames; });
    const auto backToken = GameManager::BackButtonClicked.Add([&] { ++backPresses; });
    platform_->PressKey(engine::KeyCode::Escape);
    Frames(3);  // held for three frames: one press
    GameManager::UpdateHandler.Remove(updateToken);
    GameManager::BackButtonClicked.Remove(backToken);
    EXPECT_EQ(frames, 3);
    EXPECT_EQ(backPresses, 1);
}

TEST_F(GameManagerTest, FocusAndPausePauseTheAudioAndFocusIsAnnounced) {
    Restart();
    GameManager& manager = Build();
    std::vector<bool> announced;
    manager.ApplicationFocus.Add([&](bool focused) { announced.push_back(focused); });
    auto& mixer = services().Service<engine::AudioMixer>();

    // No frame runs between these calls, so the mixer and the listeners have to be told within the
    // call itself.
    engine_->SetFocused(false);
    EXPECT_TRUE(mixer.paused());
    engine_->SetFocused(true);
    EXPECT_FALSE(mixer.paused());
    // One announcement per change, in order; a repeated one would lengthen the list.
    EXPECT_EQ(announced, (std::vector<bool>{false, true}));

    engine_->SetPaused(true);
    EXPECT_TRUE(mixer.paused());
    engine_->SetPaused(false);
    EXPECT_FALSE(mixer.paused());
}

TEST_F(GameManagerTest, CanvasSwitchAndScreenTransition) {
    Restart();
    GameManager& manager = Build();
    // The two views exclude each other through different switches: the camera's object is made
    // active or inactive, while the canvas component is enabled or disabled.
    manager.SwitchToNormalCanvas();
    EXPECT_FALSE(manager.cameraObject->activeSelf());
    EXPECT_TRUE(manager.mainCanvas->enabled());
    manager.SwitchToCameraCanvas();
    EXPECT_TRUE(manager.cameraObject->activeSelf());
    EXPECT_FALSE(manager.mainCanvas->enabled());

    // The second call comes while the first effect is still playing and must still count as a new
    // play.
    manager.PlayScreenTransition();
    manager.PlayScreenTransition();
    EXPECT_TRUE(manager.screenTranstion->isPlaying());
    EXPECT_EQ(manager.screenTranstion->playCount(), 2);
}

TEST_F(GameManagerTest, ClearAllChildrenDestroysEveryChildAtTheEndOfTheFrame) {
    Restart();
    GameManager& manager = Build();
    auto& list = scene().CreateObject("list");
    for (int i = 0; i < 3; ++i) {
        scene().CreateObject("row", &list.transform());
    }
    manager.ClearAllChildren(list.transform());
    // Destruction is deferred, so code that refills a list in the same frame still finds the old
    // children in it.
    EXPECT_EQ(list.transform().childCount(), 3u);
    Frames(1);
    EXPECT_EQ(list.transform().childCount(), 0u);
}

TEST_F(GameManagerTest, ASecondGameManagerLoadsButDoesNotBecomeTheInstance) {
    Restart();
    GameManager& first = Build();
    GameManager& second = Build();
    EXPECT_EQ(GameManager::GetInstance(), &first);
    EXPECT_EQ(second.availableTricks.trick.size(), 4u);
    // Destroying the instance leaves none: the second manager is still alive but is not promoted.
    scene().Destroy(first.gameObject());
    Frames(1);
    EXPECT_EQ(GameManager::GetInstance(), nullptr);
}

TEST_F(GameManagerTest, ThumbnailListsStayAlignedWhenPicturesAreMissing) {
    // An assets folder with one thumbnail: the other entries are empty.
    TempFolder assets;
    std::filesystem::create_directories(assets.path() / "Thumbnails");
    const unsigned char png[] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 0,  0, 0,
                                 13,   'I', 'H', 'D', 'R',  0,    0,    0,    64, 0, 0,
                                 0,    32,  8,   6,   0,    0,    0,    0,    0,  0, 0};
    // Binary mode keeps newline bytes from being translated on Windows. The stream is a temporary,
    // so the file is closed at the end of this statement, before the engine starts.
    std::ofstream(assets.path() / "Thumbnails" / "Stand_Up.png", std::ios::binary)
        .write(reinterpret_cast<const char*>(png), sizeof png);

    engine::EngineConfig config;
    // The folder is part of the start configuration, which is why this test calls StartEngine
    // directly instead of Restart.
    config.assetsFolder = assets.path();
    StartEngine(config);
    GameManager& manager = Build();
    // A missing picture leaves a null entry instead of shortening the list, so index i means the
    // same trick in both lists. The picture turns up at index 2 under the file name Stand_Up,
    // although that trick is named Trick 3, so the file is not looked up by the trick's display
    // name.
    ASSERT_EQ(manager.allTrickThumbnails.size(), 4u);
    ASSERT_EQ(manager.allTrickDisabledThumbnails.size(), 4u);
    EXPECT_EQ(manager.allTrickThumbnails[0], nullptr);
    ASSERT_NE(manager.allTrickThumbnails[2], nullptr);
    EXPECT_EQ(manager.allTrickThumbnails[2]->width, 64);
    EXPECT_EQ(manager.allTrickDisabledThumbnails[2], nullptr);
}

}  // namespace
}  // namespace Trickfield
