/*
 * Checks a typed key-value store kept in a JSON file: what survives a reload, when it writes, and
 * what it does with a file it can't use. Setters change memory and mark the store dirty; Flush
 * then writes all values at once and clears the mark only on success. Many tests flush one store
 * and open another on the same path, so that they see the disk and not memory. Failures are forced
 * by passing replacement write, move or read functions, and the log lines are collected to check
 * what the player's log would say.
 */
#include "engine/store/SettingsStore.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/mount.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstring>
#include <fstream>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "tests/engine/store/FileContents.h"
#include "tests/support/TempFolder.h"

namespace engine {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;

// One message as the listener received it, kept with its kind so that errors can be picked out
// later.
struct LoggedLine {
    LogKind kind;
    std::string text;
};

class SettingsStoreTest : public ::testing::Test {
protected:
    // The listener is attached before a test builds its store, so errors found while loading land
    // in lines too. It captures this, which holds because the log is a member of the same fixture.
    SettingsStoreTest() {
        log.SetEcho(false);
        log.messageReceived.Add([this](const std::string& text, const std::string&, LogKind kind) {
            lines.push_back({kind, text});
        });
    }

    // Texts of the error lines only, oldest first. They are copied out on each call, so calling it
    // again after another Flush gives the new state.
    std::vector<std::string> Errors() const {
        std::vector<std::string> errors;
        for (const auto& line : lines) {
            if (line.kind == LogKind::Error) {
                errors.push_back(line.text);
            }
        }
        return errors;
    }

    // Finds the set-aside files by their name prefix, next to the settings file. Directory order
    // is unspecified, so a caller with more than one copy has to sort.
    std::vector<std::filesystem::path> DamagedCopies() const {
        std::vector<std::filesystem::path> copies;
        for (const auto& entry : std::filesystem::directory_iterator(temp.path())) {
            if (entry.path().filename().string().starts_with("settings.json.damaged-")) {
                copies.push_back(entry.path());
            }
        }
        return copies;
    }

    // Must stay above file, whose initialiser reads temp.path(). Members are built in order of
    // declaration.
    TempFolder temp;
    std::filesystem::path file = temp.path() / "settings.json";
    Log log;
    std::vector<LoggedLine> lines;
};

TEST_F(SettingsStoreTest, ValuesSurviveANewInstance) {
    // Strings that need escaping or care in JSON: quotes, control characters, multi-byte text and
    // JSON inside a string. The last one passes its length, 3 + 1 + 6 = 10, because without it the
    // string would end at the nul.
    const std::string tricky[] = {
        "",
        "plain",
        "quote \" backslash \\ slash /",
        "line one\nline two\r\n\ttabbed",
        R"([{"trickType":1,"isUnlocked":true,"trickName":"Arabesque"}])",
        "Ombry r\xC3\xA9ussit \xE2\x9C\xA8 \xF0\x9F\x90\xB4",
        std::string("nul\0inside", 10),
    };
    {
        // The inner block ends this store before the next one opens the file, so nothing can be
        // carried over in memory.
        SettingsStore store(file, log);
        store.SetInt("TotalScore", 250);
        store.SetInt("min", INT_MIN);
        store.SetInt("max", INT_MAX);
        store.SetFloat("MusicVolume", 0.1f);
        store.SetFloat("tiny", std::numeric_limits<float>::denorm_min());
        store.SetFloat("negative zero", -0.0f);
        store.SetFloat("up", std::numeric_limits<float>::infinity());
        store.SetFloat("down", -std::numeric_limits<float>::infinity());
        store.SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
        for (std::size_t i = 0; i < std::size(tricky); ++i) {
            store.SetString("text " + std::to_string(i), tricky[i]);
        }
        store.SetString("", "empty key");
        store.SetString("key \"with\"\nodd \xC3\xA9 bits", "odd key");
        ASSERT_TRUE(store.Flush());
    }

    SettingsStore reloaded(file, log);
    // Loading is not a change: a fresh store has nothing to flush.
    EXPECT_FALSE(reloaded.IsDirty());
    EXPECT_EQ(reloaded.GetInt("TotalScore"), 250);
    EXPECT_EQ(reloaded.GetInt("min"), INT_MIN);
    EXPECT_EQ(reloaded.GetInt("max"), INT_MAX);
    // Compared exactly on purpose: a float must not lose a digit on its way through decimal text.
    EXPECT_EQ(reloaded.GetFloat("MusicVolume"), 0.1f);
    EXPECT_EQ(reloaded.GetFloat("tiny"), std::numeric_limits<float>::denorm_min());
    // -0.0f == 0.0f is true, so only the sign bit tells them apart. The positive fallback makes a
    // missing key fail here as well.
    EXPECT_TRUE(std::signbit(reloaded.GetFloat("negative zero", 1.0f)));
    EXPECT_EQ(reloaded.GetFloat("up"), std::numeric_limits<float>::infinity());
    EXPECT_EQ(reloaded.GetFloat("down"), -std::numeric_limits<float>::infinity());
    // NaN is not equal to itself, so EXPECT_EQ could not be used.
    EXPECT_TRUE(std::isnan(reloaded.GetFloat("nan")));
    for (std::size_t i = 0; i < std::size(tricky); ++i) {
        EXPECT_EQ(reloaded.GetString("text " + std::to_string(i)), tricky[i]) << i;
    }
    EXPECT_EQ(reloaded.GetString(""), "empty key");
    EXPECT_EQ(reloaded.GetString("key \"with\"\nodd \xC3\xA9 bits"), "odd key");
    EXPECT_THAT(lines, IsEmpty());
}

TEST_F(SettingsStoreTest, ReadingTheWrongKindOrAMissingKeyGivesTheFallback) {
    SettingsStore store(file, log);
    store.SetInt("int", 3);
    store.SetFloat("float", 0.5f);
    store.SetString("text", "7");

    EXPECT_EQ(store.GetInt("int", -1), 3);
    // No conversion between kinds takes place: 0.5 is not rounded to an int, and the text "7" is
    // not parsed as one.
    EXPECT_EQ(store.GetInt("float", -1), -1);
    EXPECT_EQ(store.GetInt("text", -1), -1);
    EXPECT_EQ(store.GetInt("missing", -1), -1);
    EXPECT_EQ(store.GetInt("missing"), 0);

    EXPECT_EQ(store.GetFloat("float", 9.0f), 0.5f);
    EXPECT_EQ(store.GetFloat("int", 9.0f), 9.0f);
    EXPECT_EQ(store.GetFloat("text", 9.0f), 9.0f);
    EXPECT_EQ(store.GetFloat("missing"), 0.0f);

    EXPECT_EQ(store.GetString("text", "fb"), "7");
    EXPECT_EQ(store.GetString("int", "fb"), "fb");
    EXPECT_EQ(store.GetString("float", "fb"), "fb");
    EXPECT_EQ(store.GetString("missing"), "");

    EXPECT_EQ(store.KindOf("int"), SettingsStore::Kind::Int);
    EXPECT_EQ(store.KindOf("float"), SettingsStore::Kind::Float);
    EXPECT_EQ(store.KindOf("text"), SettingsStore::Kind::String);
    // An empty optional marks a missing key, which a fallback value alone can't tell from a stored
    // value.
    EXPECT_EQ(store.KindOf("missing"), std::nullopt);

    // A write of another kind replaces the value and its kind.
    store.SetString("int", "now text");
    EXPECT_TRUE(store.HasKey("int"));
    EXPECT_EQ(store.GetInt("int", -1), -1);
    EXPECT_EQ(store.GetString("int"), "now text");
}

TEST_F(SettingsStoreTest, DeletedKeysStayDeletedOnDisk) {
    {
        SettingsStore store(file, log);
        store.SetInt("TotalScore", 10);
        store.SetString("Notification", "yes");
        store.SetString("DailyJournelDate", "2026-12-24T05:40:00+01:00");
        ASSERT_TRUE(store.Flush());

        store.DeleteKey("Notification");
        // Deleting a key that does not exist is allowed and must not disturb the flush that
        // follows.
        store.DeleteKey("never there");
        EXPECT_FALSE(store.HasKey("Notification"));
        ASSERT_TRUE(store.Flush());
    }
    {
        SettingsStore store(file, log);
        EXPECT_FALSE(store.HasKey("Notification"));
        EXPECT_EQ(store.GetInt("TotalScore"), 10);
        // DeleteAll is called on values that came from the file, not on ones set in this instance,
        // and the flush must then remove them from disk.
        store.DeleteAll();
        EXPECT_FALSE(store.HasKey("TotalScore"));
        ASSERT_TRUE(store.Flush());
    }
    SettingsStore store(file, log);
    EXPECT_FALSE(store.HasKey("TotalScore"));
    EXPECT_FALSE(store.HasKey("DailyJournelDate"));
}

TEST_F(SettingsStoreTest, EveryWriteIsAnnouncedAfterItTookEffect) {
    SettingsStore store(file, log);
    std::vector<std::string> seen;
    // The listener reads the store from inside the callback. A notification sent before the change
    // would record the old value, or "gone" for a new key.
    store.keyChanged.Add([&](const std::string& key) {
        seen.push_back(key +
                       (store.HasKey(key) ? "=" + std::to_string(store.GetInt(key)) : " gone"));
    });

    store.SetInt("TotalScore", 5);
    store.SetInt("TotalScore", 6);
    store.SetInt("SoundVolume", 1);
    store.DeleteKey("TotalScore");
    // This key was never set, yet its deletion is announced like any other.
    store.DeleteKey("Notification");
    // Only SoundVolume is left by now, so DeleteAll announces that single key; TotalScore is not
    // reported a second time.
    store.DeleteAll();

    EXPECT_THAT(seen, ElementsAre("TotalScore=5", "TotalScore=6", "SoundVolume=1",
                                  "TotalScore gone", "Notification gone", "SoundVolume gone"));
}

TEST_F(SettingsStoreTest, NothingIsWrittenUntilSomethingChanges) {
    int writes = 0;
    // Counts the calls and then does the real write, so both the number of writes and the
    // resulting file can be checked.
    auto countingWriter = [&](const std::filesystem::path& target, std::string_view contents,
                              std::string& error) {
        ++writes;
        return WriteFileAtomically(target, contents, error);
    };

    {
        SettingsStore store(file, log, countingWriter);
        EXPECT_FALSE(store.IsDirty());
        // With nothing to save, Flush reports success without calling the writer or creating a
        // file.
        EXPECT_TRUE(store.Flush());
        EXPECT_EQ(writes, 0);
        EXPECT_FALSE(std::filesystem::exists(file));

        store.DeleteKey("absent");
        EXPECT_FALSE(store.IsDirty()) << "deleting nothing changes nothing";
        store.SetInt("TotalScore", 1);
        EXPECT_TRUE(store.IsDirty());
        EXPECT_TRUE(store.Flush());
        EXPECT_FALSE(store.IsDirty());
        EXPECT_TRUE(store.Flush());
        // Three flushes have run, but only the middle one had a change to save.
        EXPECT_EQ(writes, 1);
    }

    SettingsStore loaded(file, log, countingWriter);
    EXPECT_FALSE(loaded.IsDirty());
    EXPECT_TRUE(loaded.Flush());
    // Loading an existing file and flushing at once leaves the count at 1.
    EXPECT_EQ(writes, 1);
}

TEST_F(SettingsStoreTest, WritesOfOneFrameLandTogetherOrNotAtAll) {
    // Captured by reference, so the test can switch the disk between failing and working while the
    // store keeps the same writer.
    bool failing = false;
    int writes = 0;
    auto writer = [&](const std::filesystem::path& target, std::string_view contents,
                      std::string& error) {
        ++writes;
        if (failing) {
            error = "disk full";
            return false;
        }
        return WriteFileAtomically(target, contents, error);
    };
    SettingsStore store(file, log, writer);
    store.SetString("TrickData", "[1]");
    store.SetInt("TotalScore", 100);
    ASSERT_TRUE(store.Flush());
    // Two keys, one write: the whole set goes out in a single call, which is what keeps related
    // values in step.
    EXPECT_EQ(writes, 1);

    failing = true;
    store.SetString("TrickData", "[2]");
    store.SetInt("TotalScore", 200);
    EXPECT_FALSE(store.Flush());
    {
        // A separate store shows what a restart would find now: the old pair, with neither new
        // value mixed in.
        SettingsStore onDisk(file, log);
        EXPECT_EQ(onDisk.GetString("TrickData"), "[1]");
        EXPECT_EQ(onDisk.GetInt("TotalScore"), 100);
    }

    failing = false;
    // No setter is called in between. The failed flush kept both new values in memory, and this
    // one writes them.
    EXPECT_TRUE(store.Flush());
    SettingsStore onDisk(file, log);
    EXPECT_EQ(onDisk.GetString("TrickData"), "[2]");
    EXPECT_EQ(onDisk.GetInt("TotalScore"), 200);
}

TEST_F(SettingsStoreTest, FailedFlushKeepsThePreviousFileStaysDirtyAndRetries) {
    bool failing = true;
    auto writer = [&](const std::filesystem::path& target, std::string_view contents,
                      std::string& error) {
        if (failing) {
            error = "no space left on device";
            return false;
        }
        return WriteFileAtomically(target, contents, error);
    };
    {
        SettingsStore first(file, log);
        first.SetInt("TotalScore", 1);
        ASSERT_TRUE(first.Flush());
    }
    // Taken as raw text, so that even a rewrite with equal values but other formatting would be
    // noticed.
    const std::string before = ReadFile(file);

    SettingsStore store(file, log, writer);
    store.SetInt("TotalScore", 2);
    EXPECT_FALSE(store.Flush());
    EXPECT_FALSE(store.Flush());
    EXPECT_TRUE(store.IsDirty());
    EXPECT_EQ(ReadFile(file), before);
    // Two flushes failed for the same reason, and a frame loop would repeat that many times a
    // second, so the log gets one line.
    ASSERT_EQ(Errors().size(), 1u) << "a repeated failure is logged once";
    EXPECT_THAT(Errors()[0], HasSubstr(file.string()));
    EXPECT_THAT(Errors()[0], HasSubstr("no space left on device"));

    failing = false;
    EXPECT_TRUE(store.Flush());
    EXPECT_FALSE(store.IsDirty());
    EXPECT_EQ(SettingsStore(file, log).GetInt("TotalScore"), 2);
    // The successful save adds no error line, so the count is still the one from the first
    // failure.
    EXPECT_EQ(Errors().size(), 1u);
}

TEST_F(SettingsStoreTest, EachCauseOfFailingSavesIsLoggedOnceUntilASaveSucceeds) {
    // The causes alternate, so remembering only the last one would log four lines. Two are
    // expected, which means that each cause already told is remembered.
    std::vector<std::string> causes = {"disk full", "read-only", "disk full", "read-only"};
    std::size_t next = 0;
    auto writer = [&](const std::filesystem::path& target, std::string_view contents,
                      std::string& error) {
        // next moves on by one with each failed write; once the list is used up, writes go
        // through.
        if (next < causes.size()) {
            error = causes[next++];
            return false;
        }
        return WriteFileAtomically(target, contents, error);
    };
    SettingsStore store(file, log, writer);
    store.SetInt("TotalScore", 2);
    for (std::size_t i = 0; i < causes.size(); ++i) {
        EXPECT_FALSE(store.Flush());
        // SaveProblem gives the latest cause on every failure, including those that are no longer
        // logged.
        EXPECT_EQ(store.SaveProblem(), causes[i]);
    }
    ASSERT_EQ(Errors().size(), 2u);
    EXPECT_THAT(Errors()[0], HasSubstr("disk full"));
    EXPECT_THAT(Errors()[1], HasSubstr("read-only"));
    EXPECT_TRUE(store.Flush());
    EXPECT_EQ(store.SaveProblem(), "");

    // After a success the same cause is news again.
    causes.push_back("disk full");
    // next is 4 here, so the cause just appended at index 4 fails the next write. The setter is
    // needed too, because a flush without changes would not call the writer.
    store.SetInt("TotalScore", 3);
    EXPECT_FALSE(store.Flush());
    EXPECT_EQ(Errors().size(), 3u);
}

// A real full disk: a small tmpfs, filled. Needs the right to mount (root in a container).
TEST_F(SettingsStoreTest, AFullDiskKeepsTheOldSaveLogsOnceAndSavesWhenSpaceReturns) {
    const std::filesystem::path disk = temp.path() / "disk";
    std::filesystem::create_directory(disk);
    if (::mount("tmpfs", disk.c_str(), "tmpfs", 0, "size=64k") != 0) {
        GTEST_SKIP() << "cannot mount a tmpfs here: " << std::strerror(errno);
    }
    // Takes the mount away on every way out, including a failed ASSERT. It is declared before the
    // store and so runs after the store is destroyed, but before the fixture's temporary folder
    // goes. MNT_DETACH works even if something in there is still open.
    struct Unmount {
        const std::filesystem::path& at;
        ~Unmount() { ::umount2(at.c_str(), MNT_DETACH); }
    } unmount{disk};
    const std::filesystem::path saved = disk / "settings.json";
    SettingsStore store(saved, log);
    store.SetInt("TotalScore", 250);
    ASSERT_TRUE(store.Flush());
    const std::string before = ReadFile(saved);
    {
        std::ofstream filler(disk / "filler", std::ios::binary);
        const std::string block(4096, 'x');
        // Writes blocks of 4096 bytes until the stream fails, which is the sign that the 64k are
        // used up.
        while (filler.write(block.data(), static_cast<std::streamsize>(block.size()))) {
        }
    }
    // 8192 bytes of text can't fit on the full disk, so the save has to fail.
    store.SetString("TrickData", std::string(8192, 't'));
    // Sixty attempts stand for a second of frames; the checks below allow them one log line
    // altogether.
    for (int frame = 0; frame < 60; ++frame) {
        EXPECT_FALSE(store.Flush());
    }
    EXPECT_EQ(ReadFile(saved), before);
    ASSERT_EQ(Errors().size(), 1u) << "one line for one cause, whatever the temporary file";
    EXPECT_THAT(Errors()[0], HasSubstr(std::strerror(ENOSPC)));
    EXPECT_THAT(store.SaveProblem(), HasSubstr(std::strerror(ENOSPC)));
    std::size_t entries = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(disk)) {
        ++entries;
    }
    // The two entries are settings.json and filler, so sixty failed attempts have cleaned up after
    // themselves.
    EXPECT_EQ(entries, 2u) << "no temporary file is left behind";

    std::filesystem::remove(disk / "filler");
    // Removing the filler is enough: the text set before the failures is still pending and gets
    // written now.
    EXPECT_TRUE(store.Flush());
    EXPECT_EQ(store.SaveProblem(), "");
    EXPECT_EQ(SettingsStore(saved, log).GetString("TrickData").size(), 8192u);
}

TEST_F(SettingsStoreTest, UnwritableFolderFailsTheFlushWithAnError) {
    // A regular file stands where a folder is needed. Unlike missing write permission, this also
    // stops root.
    WriteFile(temp.path() / "blocker", "not a folder");
    SettingsStore store(temp.path() / "blocker" / "settings.json", log);
    store.SetInt("TotalScore", 3);

    EXPECT_FALSE(store.Flush());
    EXPECT_TRUE(store.IsDirty());
    ASSERT_EQ(Errors().size(), 1u);
    EXPECT_THAT(Errors()[0], HasSubstr("blocker"));
}

TEST_F(SettingsStoreTest, MissingFolderIsCreatedOnFlush) {
    // Two levels are missing, new and data, so creating only the last folder would not be enough.
    const auto nested = temp.path() / "new" / "data" / "settings.json";
    SettingsStore store(nested, log);
    store.SetInt("HomeTutorial", 1);
    ASSERT_TRUE(store.Flush());
    EXPECT_EQ(SettingsStore(nested, log).GetInt("HomeTutorial"), 1);
}

TEST_F(SettingsStoreTest, DamagedFileIsKeptAsideAndDefaultsAreUsed) {
    // None of these yields a usable entry. In the second, the entry has its own closing brace but
    // neither a comma nor the outer brace follows it, and it is not kept. 3000000000 is above the
    // largest int, 2147483647, and the bytes FF and FE can't occur in UTF-8.
    const std::string damaged[] = {
        "",
        "{\"TotalScore\": {\"type\": \"int\", \"value\": 5}",  // cut short
        "[1, 2, 3]",
        R"({"TotalScore": 5})",
        R"({"TotalScore": {"type": "int"}})",
        R"({"TotalScore": {"type": "int", "value": "5"}})",
        R"({"TotalScore": {"type": "int", "value": 1.5}})",
        R"({"TotalScore": {"type": "int", "value": 3000000000}})",
        R"({"MusicVolume": {"type": "float", "value": "loud"}})",
        R"({"TrickData": {"type": "string", "value": 7}})",
        R"({"Flag": {"type": "bool", "value": true}})",
        "{\"TrickData\": {\"type\": \"string\", \"value\": \"\xFF\xFE\"}}",
    };
    for (const std::string& content : damaged) {
        SCOPED_TRACE(content);
        lines.clear();
        WriteFile(file, content);

        SettingsStore store(file, log);
        EXPECT_FALSE(store.HasKey("TotalScore"));
        // With no entry rescued there is nothing to write back, so the store starts clean, unlike
        // one that saved part of its file.
        EXPECT_FALSE(store.IsDirty()) << "nothing replaces the damaged file by itself";
        EXPECT_FALSE(std::filesystem::exists(file));
        const auto copies = DamagedCopies();
        ASSERT_EQ(copies.size(), 1u);
        // The copy must match byte for byte, since it is all that remains of the player's data.
        EXPECT_EQ(ReadFile(copies[0]), content);
        ASSERT_EQ(Errors().size(), 1u);
        EXPECT_THAT(Errors()[0], HasSubstr(file.string()));
        EXPECT_THAT(Errors()[0], HasSubstr(copies[0].string()));
        // Cleared for the next round, which again expects exactly one copy.
        std::filesystem::remove(copies[0]);
    }
}

TEST_F(SettingsStoreTest, ADamagedEntryCostsOnlyThatEntry) {
    // Two sound entries without the outer braces, so that each case can be joined on behind them.
    const std::string whole =
        R"("TotalScore": {"type": "int", "value": 900}, "HomeTutorial": {"type": "int", "value": 1})";
    struct Case {
        std::string entry;
        std::string named;  // what the log line says of it
    };
    // Each entry is valid JSON but not a valid setting, and the log has to give the matching
    // reason. -2147483649 is one below the smallest int, the counterpart of the value that is too
    // large.
    const std::vector<Case> cases = {
        {R"("SoundVolume": {"type": "double", "value": 0.5})", "unknown"},
        {R"("SoundVolume": {"type": "int", "value": 3000000000})", "not a 32-bit whole number"},
        {R"("SoundVolume": {"type": "int", "value": -2147483649})", "not a 32-bit whole number"},
        {R"("SoundVolume": {"type": "float", "value": null})", "not a number"},
        {R"("SoundVolume": {"type": "string", "value": null})", "not a text"},
        {R"("SoundVolume": {"type": "float"})", "not a typed value"},
        {R"("SoundVolume": 0.5)", "not a typed value"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        lines.clear();
        const std::string content = "{" + whole + ", " + c.entry + "}";
        WriteFile(file, content);

        {
            SettingsStore store(file, log);
            EXPECT_EQ(store.GetInt("TotalScore"), 900);
            EXPECT_EQ(store.GetInt("HomeTutorial"), 1);
            EXPECT_FALSE(store.HasKey("SoundVolume"));
            const auto copies = DamagedCopies();
            ASSERT_EQ(copies.size(), 1u);
            EXPECT_EQ(ReadFile(copies[0]), content) << "the damaged entry is kept in the copy";
            ASSERT_EQ(Errors().size(), 1u);
            EXPECT_THAT(Errors()[0], HasSubstr("\"SoundVolume\""));
            EXPECT_THAT(Errors()[0], HasSubstr(c.named));
            EXPECT_THAT(Errors()[0], HasSubstr(copies[0].string()));
            // The damaged file has been moved away, so the rescued entries exist only in memory
            // until a flush. Being dirty makes the frame loop save them.
            EXPECT_TRUE(store.IsDirty()) << "the whole entries are written back";
            ASSERT_TRUE(store.Flush());
            std::filesystem::remove(copies[0]);
        }
        lines.clear();
        SettingsStore reloaded(file, log);
        EXPECT_EQ(reloaded.GetInt("TotalScore"), 900);
        EXPECT_EQ(reloaded.GetInt("HomeTutorial"), 1);
        // The rewritten file has no trace of the bad entry: it loads without a message and no new
        // copy is made.
        EXPECT_THAT(lines, IsEmpty());
        EXPECT_THAT(DamagedCopies(), IsEmpty());
    }
}

TEST_F(SettingsStoreTest, AFileThatDoesNotParseWholeKeepsEveryEntryThatParsesOnItsOwn) {
    // Opens the object and ends in a comma, so a case can put its damage directly behind a whole
    // entry.
    const std::string before = R"({"TotalScore": {"type": "int", "value": 5}, )";
    const std::string tutorial = R"("HomeTutorial": {"type": "int", "value": 1})";
    struct Case {
        std::string content;
        std::vector<std::string> kept;
        std::string named;  // what the log line says of the rest
    };
    const std::vector<Case> cases = {
        {before + R"("SoundVolume": {"type": "float", "value": 1e400}, )" + tutorial + "}",
         {"TotalScore", "HomeTutorial"},
         "\"SoundVolume\""},
        {before + R"("SoundVolume": {"type": "float", "value": -1e400}, )" + tutorial + "}",
         {"TotalScore", "HomeTutorial"},
         "\"SoundVolume\""},
        {before + R"("Name": {"type": "string", "value": "a\u12"}, )" + tutorial + "}",
         {"TotalScore", "HomeTutorial"},
         "\"Name\""},
        // Cut short in the middle of an entry: the entries before the cut are whole.
        {before + tutorial + R"(, "SoundVolume": {"type": "fl)",
         {"TotalScore", "HomeTutorial"},
         "cannot be split into entries"},
        // Trailing bytes after the object.
        {before + tutorial + "} x", {"TotalScore", "HomeTutorial"}, "the file as a whole"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.content);
        lines.clear();
        WriteFile(file, c.content);
        // An optional lets the store be built inside ASSERT_NO_THROW, used after it, and ended by
        // reset before the file is opened again.
        std::optional<SettingsStore> store;
        ASSERT_NO_THROW(store.emplace(file, log));
        for (const std::string& key : c.kept) {
            EXPECT_TRUE(store->HasKey(key)) << key;
        }
        EXPECT_FALSE(store->HasKey("SoundVolume"));
        EXPECT_EQ(store->GetInt("TotalScore"), 5);
        const auto copies = DamagedCopies();
        ASSERT_EQ(copies.size(), 1u);
        EXPECT_EQ(ReadFile(copies[0]), c.content) << "the copy keeps the whole file";
        ASSERT_EQ(Errors().size(), 1u);
        EXPECT_THAT(Errors()[0], HasSubstr("partly damaged"));
        EXPECT_THAT(Errors()[0], HasSubstr(c.named));
        ASSERT_TRUE(store->Flush()) << "the whole entries are written back";
        store.reset();
        // HomeTutorial stands after the damage in the first three cases, so finding it on disk
        // proves that the rescue went past the fault.
        EXPECT_EQ(SettingsStore(file, log).GetInt("HomeTutorial"), 1);
        std::filesystem::remove(copies[0]);
    }
}

TEST_F(SettingsStoreTest, AFileThatCannotBeReadIsLeftWhereItIsAndNeverSavedOver) {
    const std::string content = R"({"TotalScore": {"type": "int", "value": 900}})";
    WriteFile(file, content);
    // These causes may pass by themselves, so the content can still be good. The file must be
    // neither set aside as damaged nor replaced.
    for (const char* cause : {"Permission denied", "Too many open files", "Input/output error"}) {
        SCOPED_TRACE(cause);
        lines.clear();
        // Stands in for the read function: it leaves the contents alone, gives the cause and
        // returns false.
        auto failing = [&](const std::filesystem::path&, std::uintmax_t, std::string&,
                           std::string& error) {
            error = std::string("it cannot be opened (") + cause + ")";
            return false;
        };
        {
            // The real write and move functions are passed, so both would work if called. What
            // keeps the file unchanged is the store's own refusal.
            SettingsStore store(file, log, WriteFileAtomically, MoveFileDurably, failing);
            EXPECT_THAT(store.ReadProblem(), HasSubstr(cause));
            EXPECT_FALSE(store.HasKey("TotalScore"));
            ASSERT_EQ(Errors().size(), 1u);
            EXPECT_THAT(Errors()[0], HasSubstr("could not be read"));
            EXPECT_THAT(Errors()[0], HasSubstr(cause));

            store.SetInt("TotalScore", 250);
            EXPECT_FALSE(store.Flush());
            EXPECT_FALSE(store.Flush());
            EXPECT_TRUE(store.IsDirty());
            // One line for the failed read and one for both refused saves together.
            EXPECT_EQ(Errors().size(), 2u) << "the refused save is logged once";
            EXPECT_FALSE(store.SaveProblem().empty());
        }
        EXPECT_EQ(ReadFile(file), content);
        EXPECT_THAT(DamagedCopies(), IsEmpty());
    }
    // The next start reads it.
    lines.clear();
    // With a working read function the old value is back: 900, not the 250 that was refused.
    EXPECT_EQ(SettingsStore(file, log).GetInt("TotalScore"), 900);
    EXPECT_THAT(lines, IsEmpty());
}

TEST_F(SettingsStoreTest, AFileThatCannotEvenBeLookedAtIsNotTakenForAFirstRun) {
    // A link to itself: neither missing nor damaged, and no permission bit that root ignores.
    std::filesystem::create_symlink(file, file);
    // Following the link leads back to itself, so the lookup ends in an error instead of "not
    // found". Taking that for a first run would let the flush write a new file over it.
    SettingsStore store(file, log);
    EXPECT_THAT(store.ReadProblem(), Not(IsEmpty()));
    store.SetInt("TotalScore", 1);
    EXPECT_FALSE(store.Flush());
    // is_symlink looks at the link itself and does not follow it. A save that replaced the path by
    // a regular file would make this false.
    EXPECT_TRUE(std::filesystem::is_symlink(file));
    EXPECT_THAT(DamagedCopies(), IsEmpty());
}

TEST_F(SettingsStoreTest, RealsBeyondTheFloatRangeLoadAsInfinities) {
    // 1e300 fits a double but not a float, whose limit is about 3.4e38. Such a number counts as
    // valid and becomes an infinity, whereas 1e400 counts as damage.
    WriteFile(file, R"({"up": {"type": "float", "value": 1e300},)"
                    R"( "down": {"type": "float", "value": -1e300}})");
    SettingsStore store(file, log);
    EXPECT_EQ(store.GetFloat("up"), std::numeric_limits<float>::infinity());
    EXPECT_EQ(store.GetFloat("down"), -std::numeric_limits<float>::infinity());
    EXPECT_THAT(lines, IsEmpty());
}

TEST_F(SettingsStoreTest, AnOversizedFileIsSetAsideUnread) {
    // The value alone is kMaxFileBytes long, so the JSON around it takes the file over the limit.
    // It is otherwise well formed, which leaves its size as the only reason to refuse it.
    const std::string content = R"({"TrickData": {"type": "string", "value": ")" +
                                std::string(SettingsStore::kMaxFileBytes, 'x') + "\"}}";
    WriteFile(file, content);
    SettingsStore store(file, log);
    EXPECT_FALSE(store.HasKey("TrickData"));
    const auto copies = DamagedCopies();
    ASSERT_EQ(copies.size(), 1u);
    // Only the size is compared; the copy holds more than a megabyte of the same letter.
    EXPECT_EQ(std::filesystem::file_size(copies[0]), content.size());
    ASSERT_EQ(Errors().size(), 1u);
    EXPECT_THAT(Errors()[0], HasSubstr("larger than 1048576 bytes"));
}

TEST_F(SettingsStoreTest, LoadProblemsReachAListenerThatArrivesAfterTheStoreWasBuilt) {
    WriteFile(file, "{ cut short");
    // The fixture's own log already has a listener, so a second one without any is needed to show
    // that the message waits.
    Log quiet;
    quiet.SetEcho(false);
    SettingsStore store(file, quiet);
    std::vector<std::string> heard;
    quiet.messageReceived.Add([&](const std::string& text, const std::string&, LogKind kind) {
        if (kind == LogKind::Error) {
            heard.push_back(text);
        }
    });

    EXPECT_FALSE(store.IsDirty());  // the frame loop's first question, as good as any use
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_THAT(heard[0], HasSubstr("is damaged"));
    // Further calls on the store must not tell the listener the same problem again.
    store.HasKey("TotalScore");
    store.Flush();
    EXPECT_EQ(heard.size(), 1u) << "told once";
}

TEST_F(SettingsStoreTest, ADamagedFileThatCannotBeMovedAsideIsNeverOverwritten) {
    const std::string content =
        R"({"TotalScore": {"type": "int", "value": 900}, "Bad": {"type": "bool", "value": 1}})";
    WriteFile(file, content);
    // Stands in for the move function and always fails, so the damaged file stays under its own
    // name.
    auto stuck = [](const std::filesystem::path&, const std::filesystem::path&,
                    std::string& error) {
        error = "read-only folder";
        return false;
    };
    // Only the move is replaced. The real writer would succeed, so the unchanged file below shows
    // that the store holds back by itself.
    SettingsStore store(file, log, WriteFileAtomically, stuck);
    // While this is true a save would destroy the only copy of the damaged entry, so flushes are
    // refused.
    EXPECT_TRUE(store.KeepsDamagedFile());
    EXPECT_EQ(store.GetInt("TotalScore"), 900) << "the whole entries are still used";
    ASSERT_EQ(Errors().size(), 1u);
    EXPECT_THAT(Errors()[0], HasSubstr("could not be moved aside (read-only folder)"));
    EXPECT_THAT(Errors()[0], HasSubstr("will not be saved"));

    store.SetInt("TotalScore", 1000);
    EXPECT_FALSE(store.Flush()) << "a save that did not happen is not reported as done";
    EXPECT_FALSE(store.Flush());
    EXPECT_EQ(ReadFile(file), content);
    EXPECT_TRUE(store.IsDirty());
    // The first line came from loading, the second from the two refused saves. The new score lives
    // on only in memory.
    ASSERT_EQ(Errors().size(), 2u) << "the refused save is logged once";
    EXPECT_THAT(Errors()[1], HasSubstr("not saved"));
}

TEST_F(SettingsStoreTest, EarlierDamagedCopiesAreNeverOverwritten) {
    WriteFile(file, "first damage");
    { SettingsStore store(file, log); }
    // Copies are named by time to the second, and both starts can fall within the same second. The
    // second copy must still not replace the first.
    WriteFile(file, "second damage");
    SettingsStore store(file, log);
    store.SetInt("TotalScore", 250);
    ASSERT_TRUE(store.Flush());

    std::vector<std::string> kept;
    for (const auto& copy : DamagedCopies()) {
        kept.push_back(ReadFile(copy));
    }
    // Directory order is unspecified, so the contents are sorted before they are compared.
    std::sort(kept.begin(), kept.end());
    EXPECT_THAT(kept, ElementsAre("first damage", "second damage"));
    EXPECT_EQ(SettingsStore(file, log).GetInt("TotalScore"), 250);
}

TEST_F(SettingsStoreTest, DamagedNameCarriesTheUtcTime) {
    // 4 hours, 40 minutes and 5 seconds must come out as 044005: each field padded to two digits,
    // with a Z for UTC.
    const auto when = std::chrono::sys_days{std::chrono::year{2026} / 12 / 24} +
                      std::chrono::hours{4} + std::chrono::minutes{40} + std::chrono::seconds{5};
    EXPECT_EQ(SettingsStore::DamagedName("/data/settings.json", when),
              std::filesystem::path("/data/settings.json.damaged-20261224T044005Z"));
}

TEST_F(SettingsStoreTest, TextThatIsNotUtf8IsRefused) {
    SettingsStore store(file, log);
    std::vector<std::string> seen;
    store.keyChanged.Add([&](const std::string& key) { seen.push_back(key); });

    // Covers a bad value and two bad keys. \xC3 announces a second byte but a space follows; the
    // other two are a surrogate and an overlong form, both forbidden in UTF-8.
    store.SetString("TrickData", "bad \xC3 byte");
    store.SetString("bad key \xED\xA0\x80", "surrogate in the key");
    store.SetInt("\xC0\xAF overlong", 1);

    EXPECT_FALSE(store.HasKey("TrickData"));
    // A refused write leaves no mark: no key, nothing to flush and no notification, only one error
    // line for each of the three calls.
    EXPECT_FALSE(store.IsDirty());
    EXPECT_THAT(seen, IsEmpty());
    EXPECT_EQ(Errors().size(), 3u);
}

}  // namespace
}  // namespace engine
