#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Log.h"
#include "engine/store/AtomicFile.h"

namespace engine {

// The player's persistent settings: typed values (whole number, real number, text) by key.
// Reads and writes work on memory; Flush() puts the whole store on disk in one atomic file
// replacement, so everything written since the last flush lands together or not at all.
//
// The file is a JSON object of key -> {"type": "int" | "float" | "string", "value": ...}.
// Non-finite reals are written as the texts "NaN", "Infinity" and "-Infinity".
//
// Whatever the file holds, loading never throws and never silently drops a value: a file that
// cannot be used at all, or that has entries that cannot be (an unknown type, a whole number
// beyond 32 bits, a number beyond every range, a missing value), is moved aside as it was and
// named in the log; the entries that are whole are kept. A file that cannot be opened or read at
// all (no permission, an I/O error) is not damaged: it is left where it is, the store starts
// empty and writes nothing over it in this run, and the next start tries again. Load problems
// reach the log at the store's first use rather than while it is being built, so that whoever
// listens to the log by then hears them.
class SettingsStore {
public:
    // The kinds a value can have; Kind's order is the order of Value's alternatives.
    enum class Kind { Int, Float, String };
    using Value = std::variant<int, float, std::string>;
    using Values = std::map<std::string, Value, std::less<>>;

    // Replaces a file with new contents; false with a description of the cause on failure.
    using FileWriter = std::function<bool(const std::filesystem::path& file,
                                          std::string_view contents, std::string& error)>;
    // Moves a file to a new name that must not exist yet; false with the cause on failure.
    using FileMover = std::function<bool(const std::filesystem::path& from,
                                         const std::filesystem::path& to, std::string& error)>;

    // Reads at most `limit` + 1 bytes of a file into `contents`; false with the cause when the
    // file cannot be opened or read.
    using FileReader = std::function<bool(const std::filesystem::path& file, std::uintmax_t limit,
                                          std::string& contents, std::string& error)>;

    // The largest settings file that is read; a larger one is treated as damaged.
    static constexpr std::uintmax_t kMaxFileBytes = 1024 * 1024;

    // Loads `file` if it exists. A file read whole that cannot be understood is moved aside (see
    // DamagedName) and the store starts empty; a file with some damaged entries is moved aside
    // too, and the store starts with its whole entries, which the next flush writes back. A file
    // that does not parse as a whole is split into its top-level entries, each parsed on its
    // own, so that one bad entry costs only itself. When the damaged file cannot be moved aside,
    // or the file cannot be read at all (see ReadProblem), it stays where it is and the store
    // does not write over it: every flush of this run fails instead.
    SettingsStore(std::filesystem::path file, Log& log, FileWriter writer = WriteFileAtomically,
                  FileMover mover = MoveFileDurably, FileReader reader = ReadFileStart);

    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    bool HasKey(std::string_view key) const;
    std::optional<Kind> KindOf(std::string_view key) const;

    // A key that is missing or holds another kind of value reads as the fallback.
    int GetInt(std::string_view key, int fallback = 0) const;
    float GetFloat(std::string_view key, float fallback = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view fallback = "") const;

    // Setting a key replaces whatever it held, of any kind. Keys and texts must be valid UTF-8
    // (the file is JSON); anything else is refused with an error in the log.
    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // True while memory holds changes that are not yet on disk.
    bool IsDirty() const {
        ReportLoad();
        return dirty_;
    }
    // True when a damaged file could not be moved aside, so this store will not replace it.
    bool KeepsDamagedFile() const { return keepsDamagedFile_; }
    // Why the file could not be read at the start (empty when it was read or did not exist).
    // While this is set the store writes nothing over the file.
    const std::string& ReadProblem() const { return readProblem_; }
    // The cause of the latest failed flush, without file names that change from one attempt to
    // the next; empty once a flush succeeds.
    const std::string& SaveProblem() const { return saveProblem_; }

    // Writes the store if it is dirty. On failure the previous file stays as it was, the error
    // goes to the log (once per distinct cause), the store stays dirty so a later flush tries
    // again, and the result is false. True when nothing needed writing.
    bool Flush();

    const std::filesystem::path& File() const { return file_; }

    // The default FileReader.
    static bool ReadFileStart(const std::filesystem::path& file, std::uintmax_t limit,
                              std::string& contents, std::string& error);

    // Where a damaged store file made at `when` is kept: "<file>.damaged-<UTC time>".
    static std::filesystem::path DamagedName(const std::filesystem::path& file,
                                             std::chrono::system_clock::time_point when);

    // Raised with the key after every Set and Delete call (for each key that DeleteAll
    // removes), once memory holds the new state.
    Event<const std::string&> keyChanged;

private:
    void Load();
    // Keeps the entries of `text` that parse on their own when the text as a whole does not;
    // false when no entry could be told apart.
    bool SalvageEntries(std::string_view text, const std::string& parseError);
    void KeepEntries(const std::vector<std::pair<std::string, std::string>>& damaged);
    // Fails a flush with `cause`, logging it once while saves keep failing.
    bool FailFlush(const std::string& cause, const std::string& logLine);
    // Moves the file aside; `reason` says what is wrong with it. With `partly` the whole entries
    // already in memory stay, otherwise the store starts empty.
    void SetAsideDamaged(const std::string& reason, bool partly);
    // Sends what loading found to the log, once, at the first use of the store.
    void ReportLoad() const;
    bool IsStorable(std::string_view key, std::string_view text) const;
    void Store(std::string_view key, Value value);

    template <typename T>
    const T* Find(std::string_view key) const {
        const auto it = values_.find(key);
        return it == values_.end() ? nullptr : std::get_if<T>(&it->second);
    }

    std::filesystem::path file_;
    Log& log_;
    FileWriter writer_;
    FileMover mover_;
    FileReader reader_;
    Values values_;
    bool dirty_ = false;
    bool keepsDamagedFile_ = false;
    std::string readProblem_;
    std::string saveProblem_;
    // The causes logged since the last successful flush.
    std::set<std::string, std::less<>> loggedFlushErrors_;
    mutable std::vector<std::pair<LogKind, std::string>> loadReport_;
};

}  // namespace engine
