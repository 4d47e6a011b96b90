/*
 * Translates enumerators to names and back through constant tables in which a name's position is
 * its enumerator's number. Lookup goes from value to text and Find from text to value, and the
 * public functions only pick the table. The returned views point at string literals, so they stay
 * valid for the whole run.
 */
#include "game/core/AllEnums.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace Trickfield {

namespace {

// Each enumeration runs from 0 without gaps, so its names are a table indexed by value.
constexpr std::array<std::string_view, 13> kInputActionNames = {
    "none",        "swipeUp",      "swipeDown",     "swipeLeft",      "swipeRight",
    "swipeUpLeft", "swipeUpRight", "swipeDownLeft", "swipeDownRight", "swipeCircle",
    "shake",       "tap",          "swipeCircleCC",
};

// Angles grow counter-clockwise from an arrow pointing right: up is 90, left 180, down 270.
// Because "0" stands for no arrow, a real direction must never use it.
constexpr std::array<std::string_view, 13> kHintAngles = {
    "0",    // none
    "90",   // swipeUp
    "270",  // swipeDown
    "180",  // swipeLeft
    "1",    // swipeRight: drawn one degree off so that its arrow is still shown
    "135",  // swipeUpLeft
    "45",   // swipeUpRight
    "225",  // swipeDownLeft
    "315",  // swipeDownRight
    "0",    // swipeCircle has a hint of its own
    "0",    // shake has a hint of its own
    "0",    // tap has a hint of its own
    "0",    // swipeCircleCC
};

constexpr std::array<std::string_view, 12> kTrickTypeNames = {
    "none",           "Ombry_No_Hand",         "Side_Hang_and_Wave",  "Stand_Up",
    "Arabesque",      "Standing_Spin",         "Cartwheel_on_Drovan", "On_Back_Flip",
    "Back_Handstand", "Upside_Down_Side_Hang", "A_Hand_Stand_Split",  "Flaming_Hoop",
};

constexpr std::array<std::string_view, 7> kGameStateNames = {
    "MainMenu",     "Pause",          "PerformingTrick", "PractisingTrick",
    "ResultScreen", "PracticeScreen", "DailyJournal",
};

// Spelling counts, Ombry_Falliing included: AudioTypesFromString accepts exactly these texts, so
// correcting one here alone would stop the enumerator's own name from being found.
constexpr std::array<std::string_view, 22> kAudioTypesNames = {
    "UI_button_click",
    "Horse_neigh",
    "Horse_snort",
    "Horse_trot",
    "Horse_gallop",
    "Performance_Trick_Over",
    "Trick_fail",
    "Victory_screen",
    "Fall",
    "Drop",
    "Invalid_sound",
    "Country_side_ambience",
    "Ombry_celebrate",
    "Climb_up",
    "Trick_unlocked",
    "Ombry_Easy_Boy",
    "Ombry_Woah_Boy",
    "Ombry_Wohoo_we_made_it",
    "Ombry_Yah",
    "Ombry_Falliing",
    "Ombry_Fell_Down",
    "Ombry_Thanks_Boy",
};

// Each check takes the last enumerator's number plus one, here 12 + 1 = 13. Only sizes are
// compared, not order or wording, so a new name must be put at its enumerator's index by hand, and
// the check must then name the new last enumerator.
static_assert(kInputActionNames.size() == static_cast<std::size_t>(InputAction::swipeCircleCC) + 1);
// Tied to the name table, which the check above ties to InputAction, so a new action needs an
// angle too.
static_assert(kHintAngles.size() == kInputActionNames.size());
static_assert(kTrickTypeNames.size() == static_cast<std::size_t>(TrickType::Flaming_Hoop) + 1);
static_assert(kGameStateNames.size() == static_cast<std::size_t>(GameState::DailyJournal) + 1);
static_assert(kAudioTypesNames.size() ==
              static_cast<std::size_t>(AudioTypes::Ombry_Thanks_Boy) + 1);

template <typename Enum, std::size_t N>
std::string_view Lookup(const std::array<std::string_view, N>& table, Enum value,
                        std::string_view fallback = {}) {
    // An enumeration with a fixed 32-bit type can hold any such number, for instance one read from
    // saved progress. The signed 64-bit index lets -1 be caught as negative before the cast to an
    // unsigned table index.
    const auto index = static_cast<std::int64_t>(value);
    if (index < 0 || index >= static_cast<std::int64_t>(N)) {
        return fallback;
    }
    return table[static_cast<std::size_t>(index)];
}

template <typename Enum, std::size_t N>
std::optional<Enum> Find(const std::array<std::string_view, N>& table, std::string_view name) {
    // For "Stand_Up" the match is at index 3, which is TrickType::Stand_Up. The text "none" is a
    // match as well and gives the enumerator none, which callers must tell apart from an empty
    // optional.
    for (std::size_t i = 0; i < N; ++i) {
        if (table[i] == name) {
            return static_cast<Enum>(i);
        }
    }
    return std::nullopt;
}

}  // namespace

std::string_view ToString(InputAction action) {
    return Lookup(kInputActionNames, action);
}
std::string_view ToString(TrickType type) {
    return Lookup(kTrickTypeNames, type);
}
std::string_view ToString(GameState state) {
    return Lookup(kGameStateNames, state);
}
std::string_view ToString(AudioTypes audio) {
    return Lookup(kAudioTypesNames, audio);
}

std::optional<InputAction> InputActionFromString(std::string_view name) {
    return Find<InputAction>(kInputActionNames, name);
}

std::optional<TrickType> TrickTypeFromString(std::string_view name) {
    return Find<TrickType>(kTrickTypeNames, name);
}

std::optional<GameState> GameStateFromString(std::string_view name) {
    return Find<GameState>(kGameStateNames, name);
}

std::optional<AudioTypes> AudioTypesFromString(std::string_view name) {
    return Find<AudioTypes>(kAudioTypesNames, name);
}

std::string_view HintAngleText(InputAction action) {
    // The explicit fallback keeps the result a readable number: swipeDown, value 2, gives "270",
    // and a value of 40 gives "0" where the default would be an empty text.
    return Lookup(kHintAngles, action, "0");
}

}  // namespace Trickfield
