#pragma once

#include <filesystem>
#include <set>
#include <string>
#include <vector>

// Every fsync the code under test makes in this test program, in order: the path of what was
// synced and, for a folder, the names it held at that moment. This program's own fsync stands in
// for the C library's, records the call and then syncs for real.
struct SyncedEntry {
    std::filesystem::path path;
    bool folder = false;
    std::set<std::string> names;  // a folder's entries when it was synced
};

class SyncJournal {
public:
    static std::vector<SyncedEntry>& Entries();
    static void Clear() { Entries().clear(); }

    // The folder syncs of `folder`.
    static std::vector<SyncedEntry> FolderSyncs(const std::filesystem::path& folder);
};
