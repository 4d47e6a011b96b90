#pragma once

#include <string_view>

#include <glm/vec3.hpp>

#include "engine/scene/Transform.h"
#include "game/ui/tween/UITweener.h"

namespace Trickfield {

// Moves the object from `from` to `to` with an upward hop on the way. The hop's height follows
// how far the object still stands above the target, scaled by `curvature`.
class TweenHop : public UITweener {
public:
    static constexpr std::string_view kClassName = "TweenHop";

    glm::vec3 from{0.0f};
    glm::vec3 to{0.0f};
    float curvature = 0.72f;
    bool worldSpace = false;

    // Reading recomputes the height from the current position, stores and returns it.
    float HopHeight();
    void SetHopHeight(float height) { hopHeight = height; }

    engine::Transform& cachedTransform();
    glm::vec3 value();
    void SetValue(const glm::vec3& position);
    glm::vec3 position() { return value(); }
    void SetPosition(const glm::vec3& position) { SetValue(position); }

    void SetStartToCurrentValue() override { from = value(); }
    void SetEndToCurrentValue() override { to = value(); }
    void SetCurrentValueToStart() override { SetValue(from); }
    void SetCurrentValueToEnd() override { SetValue(to); }

    // Starts a hop from where the object is now to `pos`; with no duration it lands at once.
    static TweenHop* Begin(engine::SceneObject& object, float duration, const glm::vec3& pos);

protected:
    void OnUpdate(float factor, bool isFinished) override;

private:
    float hopHeight = 0.0f;
    engine::Transform* mTrans = nullptr;
};

}  // namespace Trickfield
