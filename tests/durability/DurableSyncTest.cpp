// The syncs that a power cut needs to find everything that was saved before it.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include "EngineFixture.h"
#include "SyncJournal.h"
#include "TempFolder.h"
#include "engine/core/Log.h"
#include "engine/store/AtomicFile.h"
#include "engine/store/SettingsStore.h"
#include "game/core/GameManager.h"

namespace {

namespace fs = std::filesystem;

// Matches whole names only; names with an ending the test cannot know are searched by prefix
// instead.
bool AnyHolds(const std::vector<SyncedEntry>& syncs, const std::string& name) {
    return std::any_of(syncs.begin(), syncs.end(),
                       [&](const SyncedEntry& sync) { return sync.names.contains(name); });
}

TEST(DurableSync, ANewDataFolderIsSyncedIntoEachParent) {
    TempFolder temp;
    // Canonical, so that the paths asked for still match if the temporary folder is reached
    // through a symbolic link.
    const fs::path root = fs::canonical(temp.path());
    SyncJournal::Clear();
    std::string error;
    ASSERT_TRUE(engine::WriteFileAtomically(root / "new" / "data" / "settings.json", "{}", error))
        << error;

    // A name is kept in the folder that holds it, so each new level needs a sync of its parent.
    // Without any one of them a power cut could lose the whole path, however well the file itself
    // was written.
    EXPECT_TRUE(AnyHolds(SyncJournal::FolderSyncs(root), "new"));
    EXPECT_TRUE(AnyHolds(SyncJournal::FolderSyncs(root / "new"), "data"));
    EXPECT_TRUE(AnyHolds(SyncJournal::FolderSyncs(root / "new" / "data"), "settings.json"));
}

TEST(DurableSync, ADamagedSettingsFileIsSyncedAsideBeforeAnythingReplacesIt) {
    TempFolder temp;
    const fs::path root = fs::canonical(temp.path());
    // The unnamed stream closes at the end of this statement, so the torn text is in the file
    // before the store opens it.
    std::ofstream(root / "settings.json") << "{ torn";
    engine::Log log;
    log.SetEcho(false);
    SyncJournal::Clear();
    engine::SettingsStore store(root / "settings.json", log);

    const auto syncs = SyncJournal::FolderSyncs(root);
    // Both conditions must hold in the same sync: the old name gone and the new one there. A sync
    // made before the move would still list settings.json.
    const bool movedAndSynced = std::any_of(syncs.begin(), syncs.end(), [](const SyncedEntry& s) {
        return !s.names.contains("settings.json") &&
               std::any_of(s.names.begin(), s.names.end(), [](const std::string& name) {
                   return name.starts_with("settings.json.damaged-");
               });
    });
    EXPECT_TRUE(movedAndSynced);
}

class UnusableProgressSync : public EngineFixture {};

TEST_F(UnusableProgressSync, TheCopyIsOnDiskBeforeTheNextSaveCanReplaceTheOriginal) {
    // A list cut short, which cannot be parsed.
    services().settings().SetString("TrickData", "{\"trick\": [");
    Frames(1);
    StartEngine();
    SyncJournal::Clear();
    {
        auto batch = scene().BeginBatch();
        scene().CreateObject("GameManager").AddComponent<Trickfield::GameManager>();
    }
    // Must stop the test on failure, since the next line reads the first error.
    ASSERT_EQ(errorLines_.size(), 1u);
    ASSERT_NE(errorLines_[0].find("kept in"), std::string::npos) << errorLines_[0];

    const fs::path folder = fs::canonical(dataFolder_.path());
    std::string copy;
    for (const auto& entry : fs::directory_iterator(folder)) {
        if (entry.path().filename().string().starts_with("unusable-TrickData-")) {
            copy = entry.path().filename().string();
        }
    }
    ASSERT_FALSE(copy.empty());
    const auto& entries = SyncJournal::Entries();
    // Matching by prefix also counts a sync made under the copy's name with an ending added, as a
    // temporary file would have.
    const bool fileSynced = std::any_of(entries.begin(), entries.end(), [&](const SyncedEntry& s) {
        return !s.folder && s.path.filename().string().starts_with(copy);
    });
    // Syncing a file secures its contents and syncing its folder secures its name; the copy
    // survives a power cut only with both.
    EXPECT_TRUE(fileSynced) << "the copy's contents";
    EXPECT_TRUE(AnyHolds(SyncJournal::FolderSyncs(folder), copy)) << "the copy's name";
}

}  // namespace
