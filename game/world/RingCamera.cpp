/*
 * Computes a framing from the horse, the ring's centre and the hoop when it is showing, then moves
 * the camera toward it. Snap takes the framing at once and so sets the eased position and look
 * point that LateUpdate continues from. Both do nothing without a horse.
 */
#include "game/world/RingCamera.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "engine/input/Input.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "game/world/HoopOnTrack.h"

namespace Trickfield {

namespace {

// Drops the height and normalises; a nearly vertical or zero vector gives the fallback instead of
// a division by almost nothing.
glm::vec3 Flat(const glm::vec3& v, const glm::vec3& fallback) {
    const glm::vec3 flat{v.x, 0.0f, v.z};
    const float length = glm::length(flat);
    return length > 1e-5f ? flat / length : fallback;
}

}  // namespace

// Needs a horse, which both callers check. A missing centre counts as the origin.
void RingCamera::Target(glm::vec3& position, glm::vec3& look) const {
    const glm::vec3 up{0.0f, 1.0f, 0.0f};
    const glm::vec3 c = centre != nullptr ? centre->position() : glm::vec3(0.0f);
    const glm::vec3 h = horse->position();
    const glm::vec3 along = Flat(horse->forward(), {0.0f, 0.0f, 1.0f});
    glm::vec3 subject = h + along * settings.lead;
    float distance = settings.distance;
    if (hoop != nullptr && hoop->visual != nullptr &&
        hoop->visual->gameObject().activeInHierarchy()) {
        hoop->Place();
        const glm::vec3 v = hoop->visual->position();
        subject = (h + v) * 0.5f;
        // Far enough back that both fit across the narrow side of the screen.
        const float width = static_cast<float>(std::max(input().screenWidth(), 1));
        const float height = static_cast<float>(std::max(input().screenHeight(), 1));
        // Converts the vertical field of view to half the horizontal one. At 60 degrees on 1080 by
        // 1920, tan 30 is 0.577, times 0.5625 is 0.325, or about 18 degrees.
        const float halfWide =
            std::atan(std::tan(glm::radians(settings.fieldOfView) * 0.5f) * width / height);
        const float needed =
            (glm::distance(h, v) * 0.5f + settings.hoopMargin) / std::tan(halfWide);
        distance = std::max(distance, needed);
    }
    const glm::vec3 inward = -Flat(subject - c, {1.0f, 0.0f, 0.0f});
    // Drawing back scales the offset ahead and the height above the look point equally, which
    // keeps the viewing angle.
    const float scale = distance / std::max(settings.distance, 1e-3f);
    look = subject + up * settings.lookHeight;
    position = subject + inward * distance + along * (settings.ahead * scale) +
               up * (settings.lookHeight + (settings.height - settings.lookHeight) * scale);
}

void RingCamera::Snap() {
    if (horse == nullptr) {
        return;
    }
    Target(position_, look_);
    transform().SetPosition(position_);
    transform().LookAt(look_);
}

void RingCamera::LateUpdate() {
    if (horse == nullptr) {
        return;
    }
    glm::vec3 position;
    glm::vec3 look;
    Target(position, look);
    const float dt = static_cast<float>(time().unscaledDeltaTime());
    // Exponential easing gives the same motion at any frame rate: after one smoothing time about
    // 63% of the gap is closed. Zero smoothing jumps straight there.
    const float follow =
        settings.smoothing > 0.0f ? 1.0f - std::exp(-dt / settings.smoothing) : 1.0f;
    position_ += (position - position_) * follow;
    look_ += (look - look_) * follow;
    transform().SetPosition(position_);
    transform().LookAt(look_);
}

}  // namespace Trickfield
