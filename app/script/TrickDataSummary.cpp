/*
 * Compares each stored trick list with the one kept in last_ and words the differences. The
 * constructor or StartFrom supplies the first list; Next then reads a text, compares it trick by
 * trick through Changes, and keeps it for the following call. With no list to compare with, Next
 * falls back to Count. The order of calls to Next therefore decides what its lines say.
 */
#include "app/script/TrickDataSummary.h"

#include <algorithm>
#include <charconv>

#include "app/script/Transcript.h"
#include "game/core/SavedTricks.h"

namespace sim {

namespace {

// Puts the separator between parts but not before the first, so callers need not track which part
// comes first.
void Append(std::string& text, std::string_view separator, std::string_view part) {
    if (!text.empty()) {
        text += separator;
    }
    text += part;
}

// The trick without the three things a save usually changes, to see whether anything else did.
Trickfield::Trick Rest(Trickfield::Trick trick) {
    trick.isUnlocked = false;
    trick.SetPracticeProgress(0.0f);
    trick.isReadyToPerform = false;
    return trick;
}

}  // namespace

// Missing or unreadable text leaves last_ empty, which still lets StartFrom supply the list.
TrickDataSummary::TrickDataSummary(std::optional<std::string_view> stored) {
    if (!stored) {
        return;
    }
    auto read = Trickfield::ReadSavedTricks(*stored);
    if (read) {
        last_ = std::move(read).Value().trick;
    }
}

void TrickDataSummary::StartFrom(const std::vector<Trickfield::Trick>& tricks) {
    if (!last_) {
        last_ = tricks;
    }
}

std::string TrickDataSummary::Seconds(float value) {
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    std::string text(buffer, result.ptr);
    // to_chars writes 5.0f as "5", which becomes "5.0", while "2.5" already has its point. The
    // letters catch exponent forms, "inf" and "nan", where an added ".0" would spoil the text.
    if (text.find_first_of(".eni") == std::string::npos) {
        text += ".0";
    }
    return text;
}

std::string TrickDataSummary::Next(std::string_view stored) {
    auto read = Trickfield::ReadSavedTricks(stored);
    if (!read) {
        // Forgetting the old list makes the next readable text a fresh count rather than a
        // comparison across the gap.
        last_.reset();
        return " = " + Transcript::Quote(stored) + " (unreadable: " + read.Error() + ")";
    }
    std::vector<Trickfield::Trick> now = std::move(read).Value().trick;
    std::string line;
    if (!last_) {
        line = Count(now);
    } else {
        const std::vector<Trickfield::Trick>& before = *last_;
        const std::size_t common = std::min(before.size(), now.size());
        // Tricks are paired by position, not by name. With 3 tricks before and 5 now, indexes 0 to
        // 2 are compared and 3 and 4 are reported as added.
        for (std::size_t i = 0; i < common; ++i) {
            const std::string changes = Changes(before[i], now[i]);
            if (!changes.empty()) {
                Append(line, "; ", now[i].name + " " + changes);
            }
        }
        for (std::size_t i = common; i < now.size(); ++i) {
            Append(line, "; ", now[i].name + " added");
        }
        for (std::size_t i = common; i < before.size(); ++i) {
            Append(line, "; ", before[i].name + " removed");
        }
        if (line.empty()) {
            line = "no change";
        }
    }
    // Replaced last, because before refers into last_ during the comparison.
    last_ = std::move(now);
    return ": " + line;
}

std::string TrickDataSummary::Changes(const Trickfield::Trick& before,
                                      const Trickfield::Trick& after) {
    std::string changes;
    if (before.isUnlocked != after.isUnlocked) {
        Append(changes, ", ", after.isUnlocked ? "unlocked" : "locked");
    }
    // A change to either number prints both, giving for example "progress 2.5/5.0".
    if (before.PracticeProgress() != after.PracticeProgress() ||
        before.totalDuration != after.totalDuration) {
        Append(
            changes, ", ",
            "progress " + Seconds(after.PracticeProgress()) + "/" + Seconds(after.totalDuration));
    }
    if (before.isReadyToPerform != after.isReadyToPerform) {
        Append(changes, ", ", after.isReadyToPerform ? "ready" : "not ready");
    }
    // Catches differences the checks above do not name; Rest levels the unlock, progress and ready
    // values so they cannot trigger it by themselves.
    if (!(Rest(before) == Rest(after))) {
        Append(changes, ", ", "changed");
    }
    return changes;
}

std::string TrickDataSummary::Count(const std::vector<Trickfield::Trick>& tricks) {
    const auto unlocked = std::count_if(tricks.begin(), tricks.end(),
                                        [](const auto& trick) { return trick.isUnlocked; });
    const auto ready = std::count_if(tricks.begin(), tricks.end(),
                                     [](const auto& trick) { return trick.isReadyToPerform; });
    return std::to_string(tricks.size()) + " tricks, " + std::to_string(unlocked) + " unlocked, " +
           std::to_string(ready) + " ready";
}

}  // namespace sim
