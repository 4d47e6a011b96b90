#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/core/Result.h"
#include "game/core/RootObject.h"
#include "game/core/Tricks.h"

namespace Trickfield {

// The catalogue's saved form: {"trick": [ {...}, ... ]}, one object per trick in list order, with
// the members in the order the Trick record declares its fields. Enumerations are written as their
// numbers. Reals are written with the fewest digits that read back to the same float (3.5, 0.1).
nlohmann::ordered_json ToSavedJsonValue(const Tricks& tricks);

// The saved form as compact one-line text, as it is kept in the settings store.
std::string ToSavedJson(const Tricks& tricks);

// The largest saved catalogue that is read, in bytes, and the longest trick name, in characters.
inline constexpr std::size_t kMaxSavedTricksBytes = 1024 * 1024;
inline constexpr std::size_t kMaxTrickNameCharacters = 200;

// Reads a saved catalogue back, or says what makes the text unusable. The text is usable when it
// is JSON of at most kMaxSavedTricksBytes with a "trick" array; each trick's trickType matches its
// position (the first trick is type 1, and so no more than 11 tricks); every enumeration value is
// a known one; every member has the right kind; no reward or unlock threshold is negative; no name
// is longer than kMaxTrickNameCharacters; and at least one trick is unlocked. A member missing
// from a trick or a step takes the record's default. Values are taken as stored: the progress cap
// is not applied again and the ready flag is not recomputed.
Result<RootObject> ReadSavedTricks(std::string_view text);

// A saved trick list read record by record, for progress that ReadSavedTricks refuses as a whole.
struct SavedTrickRecords {
    // The records that are whole, in stored order: each is what ReadSavedTricks would accept of a
    // trick, of a known trick type that no earlier whole record has.
    std::vector<Trick> whole;
    // Why each other record cannot be used, naming it ("trick 3: reward -5 is negative").
    std::vector<std::string> setAside;
};

// Reads each record of a saved trick list on its own. Fails only when the text as a whole is not
// a list of tricks (not JSON, too large, no "trick" array).
Result<SavedTrickRecords> ReadSavedTrickRecords(std::string_view text);

// What saved progress gives back over the authored catalogue.
struct RestoredProgress {
    Tricks tricks;
    // True when the saved list was usable as a whole and replaced the catalogue, as it was saved.
    bool whole = false;
    // Otherwise: how many saved tricks were kept, and why each other record was set aside.
    std::size_t kept = 0;
    std::vector<std::string> setAside;
};

// The catalogue to play with after a start with stored progress. A usable list replaces the
// authored catalogue as a whole. Otherwise the authored catalogue starts afresh (as
// Tricks::ClearSavedData leaves it) and every whole saved record takes the place of the authored
// trick of its type, so that no progress that can be read is lost. Fails, with the reason the list
// is unusable, when no record could be kept or the result would have no unlocked trick.
Result<RestoredProgress> RestoreSavedProgress(const Tricks& authored, std::string_view stored);

}  // namespace Trickfield
