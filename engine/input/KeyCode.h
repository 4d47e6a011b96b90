#pragma once

namespace engine {

// Key codes follow ASCII where a key has a character, so the device's back button (delivered as
// Escape) is 27 and the back-quote key is 96.
namespace KeyCode {
inline constexpr int None = 0;
inline constexpr int Backspace = 8;
inline constexpr int Tab = 9;
inline constexpr int Return = 13;
inline constexpr int Escape = 27;
inline constexpr int Space = 32;
inline constexpr int BackQuote = 96;
inline constexpr int UpArrow = 273;
inline constexpr int DownArrow = 274;
inline constexpr int RightArrow = 275;
inline constexpr int LeftArrow = 276;
// Codes at or above this are not tracked.
inline constexpr int Count = 512;
}  // namespace KeyCode

}  // namespace engine
