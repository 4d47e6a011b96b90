#pragma once

#include <string>
#include <string_view>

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

// Reads a saved catalogue back, or says what makes the text unusable. The text is usable when it
// is JSON with a "trick" array; each trick's trickType matches its position (the first trick is
// type 1, and so no more than 11 tricks); every enumeration value is a known one; every member has
// the right kind; and at least one trick is unlocked. A member missing from a trick or a step takes
// the record's default. Values are taken as stored: the progress cap is not applied again and the
// ready flag is not recomputed.
Result<RootObject> ReadSavedTricks(std::string_view text);

}  // namespace Trickfield
