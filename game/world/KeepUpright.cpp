/*
 * Takes the inverse of the parent's local rotation as its own, so the two multiply to no turn.
 */
#include "game/world/KeepUpright.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/scene/Transform.h"

namespace Trickfield {

void KeepUpright::Straighten() {
    const engine::Transform* parent = transform().parent();
    transform().localRotation =
        parent != nullptr ? glm::inverse(parent->localRotation) : glm::quat(1, 0, 0, 0);
}

}  // namespace Trickfield
