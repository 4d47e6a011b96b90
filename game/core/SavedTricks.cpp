/*
 * Turns the trick catalogue into JSON text and reads such text back, checking kinds, ranges and
 * order on the way. Restoring tries two readings: a strict one that takes the whole list or
 * nothing, then a lenient one that judges records singly and lays the good ones over a reset copy
 * of the authored catalogue. Inside the readers a problem is thrown as Unusable with the place it
 * was found. The lenient reader catches it per record, and the public functions turn what is left
 * into a failed Result, so callers deal with values and messages.
 */
#include "game/core/SavedTricks.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <optional>
#include <stdexcept>
#include <utility>

#include "engine/core/NumberText.h"

namespace Trickfield {

// Lets the reader restore a stored progress exactly, bypassing the cap of SetPracticeProgress.
struct SavedTrickAccess {
    static void RestorePracticeProgress(Trick& trick, float stored) {
        trick.practiceProgress = stored;
    }
};

namespace {

using Json = nlohmann::ordered_json;

// Accepted type numbers run from 1 to this one, with 0 meaning none, so the last type's number is
// also the largest number of records a list without duplicates can hold.
constexpr std::size_t kKnownTrickTypes = static_cast<std::size_t>(TrickType::Flaming_Hoop);

// JSON numbers are doubles. Going through the float's shortest decimal text makes the double
// print as (almost always) that same short text: "0.1" rather than "0.10000000149011612". For
// one float and its negative, 7.038531e-26, that text read as a double rounds to a neighbouring
// float, so the exact double is kept instead: longer, but it reads back to the same float.
double SavedReal(float value) {
    // JSON has no notation for NaN or infinity; the library writes such a value as null.
    if (!std::isfinite(value)) {
        return value;
    }
    const double shortest = std::strtod(engine::ShortestText(value).c_str(), nullptr);
    return static_cast<float>(shortest) == value ? shortest : static_cast<double>(value);
}

Json StepToJson(const ActionAndDuration& step) {
    Json json = Json::object();
    json["action"] = static_cast<std::int32_t>(step.action);
    json["duration"] = SavedReal(step.duration);
    return json;
}

Json TrickToJson(const Trick& trick) {
    Json steps = Json::array();
    for (const ActionAndDuration& step : trick.actionAndDuration) {
        steps.push_back(StepToJson(step));
    }
    // The ordered JSON type keeps members in insertion order, so the text lists them as they are
    // set here. The keys must match those in ReadTrick: a renamed key would read as absent and
    // leave the default in place, or for trickType have the record refused.
    Json json = Json::object();
    json["name"] = trick.name;
    json["isUnlocked"] = trick.isUnlocked;
    json["trickType"] = static_cast<std::int32_t>(trick.trickType);
    json["totalDuration"] = SavedReal(trick.totalDuration);
    json["actionAndDuration"] = std::move(steps);
    json["isBalancingRequired"] = trick.isBalancingRequired;
    json["isReadyToPerform"] = trick.isReadyToPerform;
    json["positionInTheSlider"] = trick.positionInTheSlider;
    json["horseMoveType"] = static_cast<std::int32_t>(trick.horseMoveType);
    json["isSittingPosture"] = trick.isSittingPosture;
    json["isOneShotAnimation"] = trick.isOneShotAnimation;
    json["practiceProgress"] = SavedReal(trick.PracticeProgress());
    json["reward"] = trick.reward;
    json["pointsToUnlock"] = trick.pointsToUnlock;
    return json;
}

// The float a JSON number stands for, or nothing when it lies beyond the largest float. The text
// written for the largest float reads as a double slightly above it, so the cut-off is the point
// halfway to the next power of two, where rounding would give infinity.
std::optional<float> ToFloat(double number) {
    // This equals (2 - 2^-24) * 2^127, about 3.40282357e38, while the largest float is about
    // 3.40282347e38. A stored 3.4028235e38 lies between the two and is still accepted.
    constexpr double kRoundsToInfinity = 0x1.ffffffp127;
    constexpr double kLargest = std::numeric_limits<float>::max();
    const double size = std::fabs(number);
    // Written as a negated "less than" so that a NaN, which fails every ordering comparison, is
    // refused too.
    if (!(size < kRoundsToInfinity)) {
        return std::nullopt;
    }
    // Converting a double beyond the largest float is undefined, so values in this narrow band are
    // set to the largest float by hand, with their sign kept.
    if (size > kLargest) {
        return static_cast<float>(std::copysign(kLargest, number));
    }
    return static_cast<float>(number);
}

// Why a saved text cannot be used; caught once at the top and turned into the result's message.
class Unusable : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Reads the members of one JSON object, naming the object ("trick 3", "trick 3, step 2") in
// every complaint.
class MemberReader {
public:
    MemberReader(const Json& object, std::string where)
        : object_(object), where_(std::move(where)) {}

    const std::string& Where() const { return where_; }

    [[noreturn]] void Refuse(const std::string& why) const { throw Unusable(where_ + ": " + why); }

    // An absent member leaves out untouched, so the caller's default stands. The other typed
    // readers below follow the same rule; a member of the wrong kind is refused rather than
    // skipped.
    void Text(const char* key, std::string& out) const {
        if (const Json* value = Find(key)) {
            if (!value->is_string()) {
                RefuseKind(key, "a text", *value);
            }
            out = value->get<std::string>();
        }
    }

    void Bool(const char* key, bool& out) const {
        if (const Json* value = Find(key)) {
            if (!value->is_boolean()) {
                RefuseKind(key, "true or false", *value);
            }
            out = value->get<bool>();
        }
    }

    void Real(const char* key, float& out) const {
        if (const Json* value = Find(key)) {
            // Whole numbers pass as well, so a duration stored as 3 reads as 3.0.
            if (!value->is_number()) {
                RefuseKind(key, "a number", *value);
            }
            const std::optional<float> number = ToFloat(value->get<double>());
            if (!number) {
                Refuse(std::string(key) + " " + value->dump() + " is out of range");
            }
            out = *number;
        }
    }

    void Int32(const char* key, std::int32_t& out) const {
        if (const Json* value = Find(key)) {
            out = ToInt32(key, *value);
        }
    }

    // An enumeration stored as its number; values from 0 to lastValue are the known ones.
    template <typename Enum>
    void Enumeration(const char* key, Enum& out, Enum lastValue, const char* what) const {
        if (const Json* value = Find(key)) {
            const std::int32_t number = ToInt32(key, *value);
            // Checked while still a plain integer, so no value outside the known range is ever
            // cast to the enumeration.
            if (number < 0 || number > static_cast<std::int32_t>(lastValue)) {
                Refuse(std::string(key) + " " + std::to_string(number) + " is not a known " + what);
            }
            out = static_cast<Enum>(number);
        }
    }

    // The pointer leads into the JSON object being read. A member that holds JSON null counts as
    // present, so the typed readers refuse it instead of taking it for absent.
    const Json* Find(const char* key) const {
        const auto found = object_.find(key);
        return found == object_.end() ? nullptr : &*found;
    }

private:
    [[noreturn]] void RefuseKind(const char* key, const char* expected, const Json& value) const {
        Refuse(std::string(key) + " must be " + expected + ", not " + value.type_name());
    }

    std::int32_t ToInt32(const char* key, const Json& value) const {
        // The number's written form decides: 3 passes, but 3.0 is held as a real number and is
        // refused.
        if (!value.is_number_integer()) {
            RefuseKind(key, "a whole number", value);
        }
        constexpr auto kMin = std::numeric_limits<std::int32_t>::min();
        constexpr auto kMax = std::numeric_limits<std::int32_t>::max();
        // The parser holds non-negative whole numbers as unsigned, so these are compared as
        // unsigned. Read as signed, 18446744073709551615 would turn into -1 and pass the check.
        const bool inRange =
            value.is_number_unsigned()
                ? value.get<std::uint64_t>() <= static_cast<std::uint64_t>(kMax)
                : value.get<std::int64_t>() >= kMin && value.get<std::int64_t>() <= kMax;
        if (!inRange) {
            Refuse(std::string(key) + " " + value.dump() + " is out of range");
        }
        return static_cast<std::int32_t>(value.get<std::int64_t>());
    }

    // A reference, not a copy: the JSON value must outlive the reader.
    const Json& object_;
    std::string where_;
};

ActionAndDuration ReadStep(const Json& json, const std::string& where) {
    // Needed before the reader is used, because looking up a member in a value that is not an
    // object finds nothing, and the step would pass with its defaults.
    if (!json.is_object()) {
        throw Unusable(where + " must be an object, not " + json.type_name());
    }
    const MemberReader reader(json, where);
    ActionAndDuration step;
    reader.Enumeration("action", step.action, InputAction::swipeCircleCC, "input");
    reader.Real("duration", step.duration);
    return step;
}

std::vector<ActionAndDuration> ReadSteps(const MemberReader& reader) {
    std::vector<ActionAndDuration> steps;
    const Json* json = reader.Find("actionAndDuration");
    // A trick without this member gets an empty list of steps; a member that is not an array is
    // refused.
    if (json == nullptr) {
        return steps;
    }
    if (!json->is_array()) {
        reader.Refuse(std::string("actionAndDuration must be an array, not ") + json->type_name());
    }
    for (std::size_t i = 0; i < json->size(); ++i) {
        // Steps are counted from 1 in messages, so the second entry of the third trick is reported
        // as "trick 3, step 2".
        steps.push_back(ReadStep((*json)[i], reader.Where() + ", step " + std::to_string(i + 1)));
    }
    return steps;
}

// Characters of a UTF-8 text (the parser has already checked that it is UTF-8).
std::size_t CharacterCount(std::string_view text) {
    std::size_t count = 0;
    for (const char c : text) {
        // Bytes of the form 10xxxxxx continue a character and are not counted. "é" is stored as C3
        // A9: the first byte counts, the second does not, giving 1.
        count += (static_cast<unsigned char>(c) & 0xC0u) != 0x80u ? 1 : 0;
    }
    return count;
}

// Called after the member has been read into its field, so it also covers the default left there
// by an absent member.
void RefuseNegative(const MemberReader& reader, const char* key, std::int32_t value) {
    if (value < 0) {
        reader.Refuse(std::string(key) + " " + std::to_string(value) + " is negative");
    }
}

// One trick record, whatever its position; throws Unusable naming `where`.
Trick ReadTrick(const Json& json, const std::string& where) {
    if (!json.is_object()) {
        throw Unusable(where + " must be an object, not " + json.type_name());
    }
    const MemberReader reader(json, where);
    Trick trick;
    reader.Text("name", trick.name);
    if (CharacterCount(trick.name) > kMaxTrickNameCharacters) {
        reader.Refuse("name is longer than " + std::to_string(kMaxTrickNameCharacters) +
                      " characters");
    }
    reader.Bool("isUnlocked", trick.isUnlocked);
    // The type is the one member a record must have, since it says which trick the record belongs
    // to. The others fall back to the defaults of a new Trick.
    if (reader.Find("trickType") == nullptr) {
        reader.Refuse("trickType is missing");
    }
    reader.Enumeration("trickType", trick.trickType, TrickType::Flaming_Hoop, "trick type");
    // The enumeration check lets 0 through as a known value, so it is refused separately.
    if (trick.trickType == TrickType::none) {
        reader.Refuse("trickType 0 is not a trick");
    }
    reader.Real("totalDuration", trick.totalDuration);
    trick.actionAndDuration = ReadSteps(reader);
    reader.Bool("isBalancingRequired", trick.isBalancingRequired);
    reader.Bool("isReadyToPerform", trick.isReadyToPerform);
    reader.Int32("positionInTheSlider", trick.positionInTheSlider);
    reader.Enumeration("horseMoveType", trick.horseMoveType, HorseMoveType::Run, "gait");
    reader.Bool("isSittingPosture", trick.isSittingPosture);
    reader.Bool("isOneShotAnimation", trick.isOneShotAnimation);
    // Starts from the new trick's own progress, so a record without the member keeps that default
    // when the value is put back below.
    float progress = trick.PracticeProgress();
    reader.Real("practiceProgress", progress);
    SavedTrickAccess::RestorePracticeProgress(trick, progress);
    reader.Int32("reward", trick.reward);
    RefuseNegative(reader, "reward", trick.reward);
    reader.Int32("pointsToUnlock", trick.pointsToUnlock);
    RefuseNegative(reader, "pointsToUnlock", trick.pointsToUnlock);
    return trick;
}

std::string Where(std::size_t position) {
    return "trick " + std::to_string(position);
}

// The trick at `position` of a catalogue, whose type must be its position.
Trick ReadTrickInPlace(const Json& json, std::size_t position) {
    const std::string where = Where(position);
    // A value that is not an object, or an object without a type, falls through to ReadTrick,
    // which refuses it with its own message.
    if (json.is_object()) {
        // The position is checked first: a list out of order is reported as such.
        const MemberReader reader(json, where);
        TrickType type = TrickType::none;
        if (reader.Find("trickType") != nullptr) {
            reader.Enumeration("trickType", type, TrickType::Flaming_Hoop, "trick type");
            // A record of type 6 in fourth place is refused with "trickType 6 does not match its
            // position (expected 4)".
            if (static_cast<std::size_t>(type) != position) {
                reader.Refuse("trickType " + std::to_string(static_cast<std::int32_t>(type)) +
                              " does not match its position (expected " + std::to_string(position) +
                              ")");
            }
        }
    }
    return ReadTrick(json, where);
}

Json ParseJson(std::string_view text) {
    // Checked before parsing, so that an oversized text costs no parsing time or memory.
    if (text.size() > kMaxSavedTricksBytes) {
        throw Unusable("the saved catalogue is larger than " +
                       std::to_string(kMaxSavedTricksBytes) + " bytes (" +
                       std::to_string(text.size()) + " bytes)");
    }
    try {
        return Json::parse(text);
    } catch (const Json::exception& error) {
        // Syntax errors and numbers beyond the range of a double alike.
        throw Unusable(std::string("not valid JSON: ") + error.what());
    }
}

// The "trick" array of a saved text.
Json ReadList(std::string_view text) {
    Json json = ParseJson(text);
    if (!json.is_object()) {
        throw Unusable(std::string("the saved catalogue must be a JSON object, not ") +
                       json.type_name());
    }
    const auto list = json.find("trick");
    if (list == json.end()) {
        throw Unusable("the saved catalogue has no \"trick\" member");
    }
    if (!list->is_array()) {
        throw Unusable(std::string("the \"trick\" member must be an array, not ") +
                       list->type_name());
    }
    // Moves the array out of the local document instead of copying it; the iterator is of no
    // further use once the document goes away on return.
    return std::move(*list);
}

RootObject ReadRoot(std::string_view text) {
    const Json list = ReadList(text);
    // A shorter list is accepted. Since a record's type must equal its position, duplicates and
    // gaps are ruled out without a separate check.
    if (list.size() > kKnownTrickTypes) {
        throw Unusable("the saved catalogue holds " + std::to_string(list.size()) +
                       " tricks, but there are only " + std::to_string(kKnownTrickTypes) +
                       " trick types");
    }
    RootObject root;
    for (std::size_t i = 0; i < list.size(); ++i) {
        root.trick.push_back(ReadTrickInPlace(list[i], i + 1));
    }
    bool anyUnlocked = false;
    for (const Trick& trick : root.trick) {
        anyUnlocked = anyUnlocked || trick.isUnlocked;
    }
    // At least one unlocked trick is required. An empty list ends up here as well and gets its own
    // message.
    if (!anyUnlocked) {
        throw Unusable(root.trick.empty() ? "the saved catalogue holds no tricks"
                                          : "no trick in the saved catalogue is unlocked");
    }
    return root;
}

SavedTrickRecords ReadRecords(std::string_view text) {
    const Json list = ReadList(text);
    SavedTrickRecords records;
    // One slot more than there are types, so a type number serves directly as an index; slot 0
    // stays unused.
    std::vector<bool> seen(kKnownTrickTypes + 1, false);
    for (std::size_t i = 0; i < list.size(); ++i) {
        // The try block sits inside the loop so that a bad record costs just itself. A text
        // without a readable list fails earlier, in ReadList, and ends the whole reading.
        try {
            Trick trick = ReadTrick(list[i], Where(i + 1));
            const auto type = static_cast<std::size_t>(trick.trickType);
            // The first readable record of a type wins, and later ones are set aside.
            if (seen[type]) {
                throw Unusable(Where(i + 1) + ": trickType " + std::to_string(type) +
                               " appears more than once");
            }
            // Marked after the record has been read in full, so a broken record does not claim its
            // type and a later good one can still be used.
            seen[type] = true;
            records.whole.push_back(std::move(trick));
        } catch (const Unusable& unusable) {
            records.setAside.push_back(unusable.what());
        }
    }
    return records;
}

}  // namespace

Json ToSavedJsonValue(const Tricks& tricks) {
    Json list = Json::array();
    for (const Trick& trick : tricks.trick) {
        list.push_back(TrickToJson(trick));
    }
    Json json = Json::object();
    json["trick"] = std::move(list);
    return json;
}

std::string ToSavedJson(const Tricks& tricks) {
    return ToSavedJsonValue(tricks).dump();
}

Result<RootObject> ReadSavedTricks(std::string_view text) {
    try {
        return Result<RootObject>::Success(ReadRoot(text));
    } catch (const Unusable& unusable) {
        return Result<RootObject>::Failure(unusable.what());
    }
}

// Succeeds as soon as the list itself can be read, even if every record in it was set aside; the
// caller must look at how many are whole.
Result<SavedTrickRecords> ReadSavedTrickRecords(std::string_view text) {
    try {
        return Result<SavedTrickRecords>::Success(ReadRecords(text));
    } catch (const Unusable& unusable) {
        return Result<SavedTrickRecords>::Failure(unusable.what());
    }
}

Result<RestoredProgress> RestoreSavedProgress(const Tricks& authored, std::string_view stored) {
    Result<RootObject> saved = ReadSavedTricks(stored);
    if (saved) {
        RestoredProgress restored;
        // The saved list takes the place of the catalogue entirely; the authored one is not
        // consulted on this path.
        restored.tricks.trick = std::move(saved).Value().trick;
        restored.whole = true;
        return Result<RestoredProgress>::Success(std::move(restored));
    }
    const Result<SavedTrickRecords> records = ReadSavedTrickRecords(stored);
    if (!records) {
        // Reports the strict reading's reason, as do the failures further down, so the log names
        // the first obstacle met in the text.
        return Result<RestoredProgress>::Failure(saved.Error());
    }
    RestoredProgress restored;
    restored.tricks = authored;
    // Cleared before the records are laid over it, so tricks without a usable record start afresh.
    // The caller's catalogue is left unchanged because this works on a copy.
    restored.tricks.ClearSavedData();
    restored.setAside = records.Value().setAside;
    for (const Trick& record : records.Value().whole) {
        // Matched by type rather than position, so a lost record does not shift the rest: with the
        // second of three set aside, types 1 and 3 still reach their own places.
        const auto place =
            std::find_if(restored.tricks.trick.begin(), restored.tricks.trick.end(),
                         [&](const Trick& trick) { return trick.trickType == record.trickType; });
        if (place == restored.tricks.trick.end()) {
            restored.setAside.push_back("the trick of type " +
                                        std::to_string(static_cast<int>(record.trickType)) +
                                        " is not in the catalogue");
            continue;
        }
        *place = record;
        // A record ends up either counted here or listed in setAside, so the two together give the
        // number of saved records.
        ++restored.kept;
    }
    const bool anyUnlocked = std::any_of(restored.tricks.trick.begin(), restored.tricks.trick.end(),
                                         [](const Trick& trick) { return trick.isUnlocked; });
    // Holds the merged catalogue to the strict reading's rule that something must be unlocked, and
    // refuses a merge that kept nothing. RestoreProgress then falls back to the reset catalogue.
    if (restored.kept == 0 || !anyUnlocked) {
        return Result<RestoredProgress>::Failure(saved.Error());
    }
    return Result<RestoredProgress>::Success(std::move(restored));
}

}  // namespace Trickfield
