#pragma once

#include <span>
#include <vector>

#include "engine/core/Color.h"
#include "engine/fx/EffectPoints.h"
#include "engine/scene/Component.h"

namespace engine {

// A ribbon left behind a moving object: a point is added whenever the object has moved
// `minDistance` from the last one, and each point fades out over `time` seconds of game time.
// `emitting` false stops adding points; the ribbon then fades away.
class TrailRenderer : public Component {
public:
    float time = 0.6f;
    float minDistance = 0.1f;
    float startWidth = 0.3f;
    float endWidth = 0.0f;
    Color startColor = Color::White();
    Color endColor = Color::Clear();
    bool additive = false;
    bool emitting = true;
    std::size_t maxPoints = 64;

    void Clear();
    // Oldest first.
    std::span<const DrawTrailPoint> points() const { return {drawn_.data(), drawn_.size()}; }

protected:
    void Awake() override;
    void OnDestroy() override;
    void LateUpdate() override;
    void OnDisable() override { Clear(); }

private:
    struct Point {
        glm::vec3 position{0.0f};
        float age = 0.0f;
    };
    std::vector<Point> points_;
    std::vector<DrawTrailPoint> drawn_;
};

}  // namespace engine
