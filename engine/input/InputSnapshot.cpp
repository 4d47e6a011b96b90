/*
 * Tells the touch platforms, Android and IPhone, from the other two.
 */
#include "engine/input/InputSnapshot.h"

namespace engine {

bool IsTouchPlatform(RuntimePlatform platform) {
    return platform == RuntimePlatform::Android || platform == RuntimePlatform::IPhone;
}

}  // namespace engine
