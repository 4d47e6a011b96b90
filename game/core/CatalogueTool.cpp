/*
 * Applies one maintenance command to a trick catalogue file and writes the result back in place.
 * RunCatalogueTool reads the file, parses it, changes the tricks in memory, serialises them,
 * checks the new text and writes it atomically. The first step that fails ends the run with a
 * message on err, and the file is not written before the last step. The return value is 0 for
 * success, 2 for a refused request and 1 for a failed write.
 */
#include "game/core/CatalogueTool.h"

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string_view>
#include <system_error>

#include "engine/store/AtomicFile.h"
#include "game/core/Result.h"
#include "game/core/SavedTricks.h"
#include "game/core/Tricks.h"

namespace Trickfield {

namespace {

constexpr int kWriteFailed = 1;
constexpr int kRefused = 2;

constexpr std::string_view kUsage =
    "usage: catalogue clear-saved-data|set-trick-durations|unlock-all-tricks FILE\n"
    "       (or by the authoring menu's labels: \"Clear Saved Data\", \"Set Trick durations\", "
    "\"Unlock all tricks\")";

enum class Command { ClearSavedData, SetTrickDurations, UnlockAllTricks };

// Each command answers to its short form and to its label in the authoring menu, exactly as the
// label is written.
std::optional<Command> CommandFromName(std::string_view name) {
    if (name == "clear-saved-data" || name == "Clear Saved Data") {
        return Command::ClearSavedData;
    }
    if (name == "set-trick-durations" || name == "Set Trick durations") {
        return Command::SetTrickDurations;
    }
    if (name == "unlock-all-tricks" || name == "Unlock all tricks") {
        return Command::UnlockAllTricks;
    }
    return std::nullopt;
}

// Reads errno as it stands, so it must be called before another library call can overwrite it.
std::string ErrnoText() {
    return std::strerror(errno);
}

// The whole file, or why it cannot be had.
Result<std::string> ReadWholeFile(const std::filesystem::path& path) {
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(path, error);
    // A missing file is let through so that the exists test below can report it in plain words.
    // Other errors, such as denied access to a folder, stop here with the system's text.
    if (error && error != std::errc::no_such_file_or_directory) {
        return Result<std::string>::Failure(error.message());
    }
    if (!std::filesystem::exists(status)) {
        return Result<std::string>::Failure("no such file");
    }
    // Folders and pipes are turned away before opening, as reading from a pipe could wait without
    // end.
    if (!std::filesystem::is_regular_file(status)) {
        return Result<std::string>::Failure("not a regular file");
    }
    // A catalogue is a few kilobytes; a file far beyond that is not one, and is not read.
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    // A file of exactly the limit is still accepted. A failed size query is not an error in
    // itself; opening the file then decides.
    if (!error && size > kMaxSavedTricksBytes) {
        return Result<std::string>::Failure("larger than " + std::to_string(kMaxSavedTricksBytes) +
                                            " bytes (" + std::to_string(size) + " bytes)");
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return Result<std::string>::Failure(ErrnoText());
    }
    std::ostringstream text;
    // With an empty file this insertion sets the fail bit on text, not on in, so the result is an
    // empty string and the parser judges it.
    text << in.rdbuf();
    if (in.bad()) {
        return Result<std::string>::Failure("read error");
    }
    return Result<std::string>::Success(text.str());
}

// The test is a plain function pointer, which the lambdas in Apply convert to because they capture
// nothing.
std::size_t CountIf(const Tricks& tricks, bool (*test)(const Trick&)) {
    return static_cast<std::size_t>(std::count_if(tricks.trick.begin(), tricks.trick.end(), test));
}

// Applies the command and says in a few words what it did.
std::string Apply(Command command, Tricks& tricks) {
    const auto unlocked = [](const Trick& t) { return t.isUnlocked; };
    const auto ready = [](const Trick& t) { return t.isReadyToPerform; };
    switch (command) {
        case Command::ClearSavedData:
            // The counts are taken after clearing, so they describe the progress that remains, not
            // what was removed.
            tricks.ClearSavedData();
            return "progress cleared, " + std::to_string(CountIf(tricks, unlocked)) +
                   " unlocked, " + std::to_string(CountIf(tricks, ready)) + " ready to perform";
        case Command::SetTrickDurations: {
            // SetTrickDuration works in place, so the old totals need a copy to compare with. The
            // comparison goes by index and relies on that call keeping the number and order of
            // tricks.
            const Tricks before = tricks;
            tricks.SetTrickDuration();
            std::size_t changed = 0;
            for (std::size_t i = 0; i < tricks.trick.size(); ++i) {
                changed += tricks.trick[i].totalDuration != before.trick[i].totalDuration ? 1 : 0;
            }
            return std::to_string(changed) + " total durations changed";
        }
        case Command::UnlockAllTricks:
            tricks.UnlockAllTricks();
            return "all unlocked and ready to perform";
    }
    return {};
}

}  // namespace

int RunCatalogueTool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    // The list holds the command and the file, without the program's own name.
    if (args.size() != 2) {
        err << kUsage << '\n';
        return kRefused;
    }
    const std::optional<Command> command = CommandFromName(args[0]);
    if (!command) {
        err << "catalogue: unknown command '" << args[0] << "'\n" << kUsage << '\n';
        return kRefused;
    }
    const std::filesystem::path file = args[1];

    const Result<std::string> text = ReadWholeFile(file);
    if (!text) {
        err << "catalogue: cannot read " << file.string() << ": " << text.Error() << '\n';
        return kRefused;
    }
    // Not const, so that the parsed tricks can be moved out below instead of copied.
    Result<RootObject> read = ReadSavedTricks(text.Value());
    if (!read) {
        err << "catalogue: " << file.string() << " is not a usable catalogue: " << read.Error()
            << '\n';
        return kRefused;
    }

    Tricks tricks;
    tricks.trick = std::move(read).Value().trick;
    const std::string summary = Apply(*command, tricks);

    // The same string is checked and then written, so what passed the check is exactly what goes
    // to the file.
    const std::string result = ToSavedJsonValue(tricks).dump(2) + '\n';
    // Never leave behind a catalogue that the game would refuse to load.
    if (const Result<RootObject> check = ReadSavedTricks(result); !check) {
        err << "catalogue: " << args[0] << " would leave " << file.string() << " unusable ("
            << check.Error() << "); the file is unchanged\n";
        return kRefused;
    }
    // This is the only way to kWriteFailed; by now both the input and the result have passed
    // ReadSavedTricks.
    if (std::string failure; !engine::WriteFileAtomically(file, result, failure)) {
        err << "catalogue: " << failure << "; the file is unchanged\n";
        return kWriteFailed;
    }
    // Printed after the write, so a line on out means that the file has been replaced.
    out << args[0] << ": " << file.string() << ", " << tricks.trick.size() << " tricks, " << summary
        << '\n';
    return 0;
}

}  // namespace Trickfield
