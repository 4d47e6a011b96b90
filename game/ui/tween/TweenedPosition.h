#pragma once

#include <glm/vec3.hpp>

#include "engine/scene/Transform.h"

namespace Trickfield {

// The position a position tween drives: the world position with `worldSpace`, else the local one.
inline glm::vec3 ReadTweenedPosition(const engine::Transform& transform, bool worldSpace) {
    return worldSpace ? transform.position() : transform.localPosition;
}

inline void WriteTweenedPosition(engine::Transform& transform, bool worldSpace,
                                 const glm::vec3& position) {
    if (worldSpace) {
        transform.SetPosition(position);
    } else {
        transform.localPosition = position;
    }
}

}  // namespace Trickfield
