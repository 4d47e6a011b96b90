#pragma once

#include <string_view>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/scene/Transform.h"
#include "game/ui/tween/UITweener.h"

namespace Trickfield {

// Turns the object between two sets of Euler angles (degrees). Angle by angle by default, which
// can turn the long way round on purpose (0 to 360 is a full spin); with `quaternionLerp` it takes
// the shortest arc instead.
class TweenRotation : public UITweener {
public:
    static constexpr std::string_view kClassName = "TweenRotation";

    glm::vec3 from{0.0f};
    glm::vec3 to{0.0f};
    bool quaternionLerp = false;

    engine::Transform& cachedTransform();
    glm::quat value() { return cachedTransform().localRotation; }
    void SetValue(const glm::quat& rotation) { cachedTransform().localRotation = rotation; }

    void SetStartToCurrentValue() override;
    void SetEndToCurrentValue() override;
    void SetCurrentValueToStart() override;
    void SetCurrentValueToEnd() override;

    static TweenRotation* Begin(engine::SceneObject& object, float duration,
                                const glm::quat& rotation);

protected:
    void OnUpdate(float factor, bool isFinished) override;

private:
    engine::Transform* mTrans = nullptr;
};

}  // namespace Trickfield
