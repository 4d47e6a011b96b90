#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace Trickfield {

// Every enumeration here is stored as a 32-bit integer in saved progress and in analytics ids, so
// a value, once shipped, keeps its number for good. The enumerator names matter as well:
// thumbnails, one-shot animation triggers and log lines are looked up or printed by name.

// One player input: what a trick step asks for, or what the input layer recognised.
enum class InputAction : std::int32_t {
    none = 0,
    swipeUp = 1,
    swipeDown = 2,
    swipeLeft = 3,
    swipeRight = 4,
    swipeUpLeft = 5,
    swipeUpRight = 6,
    swipeDownLeft = 7,
    swipeDownRight = 8,
    swipeCircle = 9,
    shake = 10,
    tap = 11,
    swipeCircleCC = 12,  // never reported: a circle either way comes in as swipeCircle
};

// The identity of a trick; the catalogue holds one trick per value from 1 to 11, in this order.
enum class TrickType : std::int32_t {
    none = 0,
    Ombry_No_Hand = 1,
    Side_Hang_and_Wave = 2,
    Stand_Up = 3,
    Arabesque = 4,
    Standing_Spin = 5,
    Cartwheel_on_Drovan = 6,
    On_Back_Flip = 7,
    Back_Handstand = 8,
    Upside_Down_Side_Hang = 9,
    A_Hand_Stand_Split = 10,
    Flaming_Hoop = 11,
};

// What the game as a whole is doing; the background music follows it.
enum class GameState : std::int32_t {
    MainMenu = 0,
    Pause = 1,
    PerformingTrick = 2,
    PractisingTrick = 3,
    ResultScreen = 4,
    PracticeScreen = 5,
    DailyJournal = 6,
};

// The rider's posture on the horse.
enum class OmbryState : std::int32_t {
    sitting = 0,
    standing = 1,
    grounded = 2,
};

// The horse's gait around the ring.
enum class HorseMoveType : std::int32_t {
    Trot = 0,
    Run = 1,
};

// The identity of a sound effect.
enum class AudioTypes : std::int32_t {
    UI_button_click = 0,
    Horse_neigh = 1,
    Horse_snort = 2,
    Horse_trot = 3,
    Horse_gallop = 4,
    Performance_Trick_Over = 5,
    Trick_fail = 6,
    Victory_screen = 7,
    Fall = 8,
    Drop = 9,
    Invalid_sound = 10,
    Country_side_ambience = 11,
    Ombry_celebrate = 12,
    Climb_up = 13,
    Trick_unlocked = 14,
    Ombry_Easy_Boy = 15,
    Ombry_Woah_Boy = 16,
    Ombry_Wohoo_we_made_it = 17,
    Ombry_Yah = 18,
    Ombry_Falliing = 19,
    Ombry_Fell_Down = 20,
    Ombry_Thanks_Boy = 21,
};

// Kept for the shared vocabulary; no game logic branches on these three.
enum class ControlType : std::int32_t {
    General_Tap = 0,
    Timed_Tap = 1,
    SwipeLeft = 2,
    SwipeRight = 3,
    SwipeUp = 4,
    SwipeDown = 5,
    Shake = 6,
};

enum class FailingReason : std::int32_t {
    missInput = 0,
    fallLeft = 1,
    fallRight = 2,
};

enum class CircleDirection : std::int32_t {
    none = 0,
    clockwise = 1,
    antiClockwise = 2,
};

// Enumerator names, both ways. ToString of a value outside the enumeration gives an empty text;
// the ...FromString lookups are exact and case-sensitive.
std::string_view ToString(InputAction action);
std::string_view ToString(TrickType type);
std::string_view ToString(GameState state);
std::string_view ToString(AudioTypes audio);

std::optional<InputAction> InputActionFromString(std::string_view name);
std::optional<TrickType> TrickTypeFromString(std::string_view name);
std::optional<GameState> GameStateFromString(std::string_view name);
std::optional<AudioTypes> AudioTypesFromString(std::string_view name);

// The rotation, in degrees as text, that the gesture hint gives its direction arrow for the
// action. "0" means the action has no arrow. A value outside the enumeration also gives "0".
std::string_view HintAngleText(InputAction action);

}  // namespace Trickfield
