#include "game/world/DottedNeedle.h"

#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "engine/scene/Transform.h"

namespace Trickfield {

void DottedNeedle::LateUpdate() {
    // The needle points up when level; a turn about z carries up (0, 1) to (-sin, cos).
    const glm::vec3 up = transform().localRotation * glm::vec3(0.0f, 1.0f, 0.0f);
    for (std::size_t i = 0; i < dots.size() && i < distances.size(); ++i) {
        dots[i]->localPosition = {pivot.x + up.x * distances[i], pivot.y + up.y * distances[i],
                                  0.0f};
    }
}

}  // namespace Trickfield
