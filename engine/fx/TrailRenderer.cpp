/*
 * Records where the object has been, oldest point first, and rebuilds the list to draw on every
 * LateUpdate. Points age and expire, a new one is added once the object is far enough from the
 * last, and width and colour follow from age.
 */
#include "engine/fx/TrailRenderer.h"

#include <glm/geometric.hpp>

#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"

namespace engine {

void TrailRenderer::Awake() {
    gameObject().scene().AddDrawable(*this);
    points_.reserve(maxPoints + 1);
    drawn_.reserve(maxPoints + 1);
}

void TrailRenderer::OnDestroy() {
    gameObject().scene().RemoveDrawable(*this);
}

void TrailRenderer::Clear() {
    points_.clear();
    drawn_.clear();
}

void TrailRenderer::LateUpdate() {
    // Qualified because the member `time`, the lifetime of a point, hides the inherited method.
    const float dt = static_cast<float>(engine::Component::time().deltaTime());
    for (Point& point : points_) {
        point.age += dt;
    }
    std::erase_if(points_, [this](const Point& point) { return point.age >= time; });
    const glm::vec3 here = transform().position();
    if (emitting &&
        (points_.empty() || glm::distance(points_.back().position, here) >= minDistance)) {
        // At the cap the oldest point makes room. The empty test matters when maxPoints is 0,
        // where there is nothing to erase.
        if (points_.size() >= maxPoints && !points_.empty()) {
            points_.erase(points_.begin());
        }
        points_.push_back({here, 0.0f});
    }
    drawn_.clear();
    for (const Point& point : points_) {
        // Avoids dividing by a zero lifetime; such a point takes the end width and colour.
        const float life = time > 0.0f ? point.age / time : 1.0f;
        const Color c{startColor.r + (endColor.r - startColor.r) * life,
                      startColor.g + (endColor.g - startColor.g) * life,
                      startColor.b + (endColor.b - startColor.b) * life,
                      startColor.a + (endColor.a - startColor.a) * life};
        drawn_.push_back({point.position, startWidth + (endWidth - startWidth) * life, c});
    }
}

}  // namespace engine
