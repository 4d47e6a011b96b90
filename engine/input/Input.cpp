/*
 * Answers key queries from the current snapshot; codes outside 0 to 511 read as not pressed, where
 * the bitset's `test` would throw.
 */
#include "engine/input/Input.h"

namespace engine {

namespace {
bool Tracked(int keyCode) {
    return keyCode >= 0 && keyCode < KeyCode::Count;
}
}  // namespace

bool Input::GetKeyDown(int keyCode) const {
    return Tracked(keyCode) && snapshot_.keysDown.test(static_cast<std::size_t>(keyCode));
}

bool Input::GetKey(int keyCode) const {
    return Tracked(keyCode) && snapshot_.keysHeld.test(static_cast<std::size_t>(keyCode));
}

}  // namespace engine
