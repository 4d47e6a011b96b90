#pragma once

#include <string_view>

#include <glm/vec3.hpp>

#include "engine/scene/Transform.h"
#include "game/ui/tween/UITweener.h"

namespace Trickfield {

// Grows or shrinks the object between two local scales (the pulses and pops of the menus).
class TweenScale : public UITweener {
public:
    static constexpr std::string_view kClassName = "TweenScale";

    // Unit scale at both ends, so a fresh tween leaves the object as it is.
    glm::vec3 from{1.0f};
    glm::vec3 to{1.0f};

    engine::Transform& cachedTransform();
    glm::vec3 value() { return cachedTransform().localScale; }
    void SetValue(const glm::vec3& scale) { cachedTransform().localScale = scale; }

    void SetStartToCurrentValue() override { from = value(); }
    void SetEndToCurrentValue() override { to = value(); }
    void SetCurrentValueToStart() override { SetValue(from); }
    void SetCurrentValueToEnd() override { SetValue(to); }

    static TweenScale* Begin(engine::SceneObject& object, float duration, const glm::vec3& scale);

protected:
    void OnUpdate(float factor, bool isFinished) override;

private:
    engine::Transform* mTrans = nullptr;
};

}  // namespace Trickfield
