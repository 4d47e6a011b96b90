#include "game/world/HoopOnTrack.h"

#include <cmath>

#include <glm/trigonometric.hpp>

#include "engine/scene/Transform.h"

namespace Trickfield {

void HoopOnTrack::Place() {
    if (centre == nullptr || visual == nullptr) {
        return;
    }
    const glm::vec3 c = centre->position();
    const glm::vec3 point = transform().position();
    // Angles round the ring grow the way the horse goes (from +x toward +z).
    const float angle = std::atan2(point.z - c.z, point.x - c.x) - glm::radians(behindDegrees);
    const glm::vec3 out{std::cos(angle), 0.0f, std::sin(angle)};
    visual->SetPosition({c.x + out.x * radius, c.y, c.z + out.z * radius});
    // The hoop faces along the track, so the horse passes through it.
    const float yaw = glm::degrees(std::atan2(-out.z, out.x));
    visual->SetRotation(engine::QuaternionFromEuler({0.0f, yaw, 0.0f}));
}

}  // namespace Trickfield
