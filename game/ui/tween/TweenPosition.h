/*
 * Moves an object between two points, as a tween whose clock and easing live in UITweener. Each
 * capture method copies the present position into an end, so moving the object afterwards does not
 * change it.
 */
#pragma once

#include <string_view>

#include <glm/vec3.hpp>

#include "engine/scene/Transform.h"
#include "game/ui/tween/UITweener.h"

namespace Trickfield {

// Slides the object from `from` to `to`, in local space unless `worldSpace`.
class TweenPosition : public UITweener {
public:
    static constexpr std::string_view kClassName = "TweenPosition";

    glm::vec3 from{0.0f};
    glm::vec3 to{0.0f};
    // Changing this flag converts neither `from` nor `to`, so set it before filling them in.
    bool worldSpace = false;

    engine::Transform& cachedTransform();
    glm::vec3 value();
    void SetValue(const glm::vec3& position);

    void SetStartToCurrentValue() override { from = value(); }
    void SetEndToCurrentValue() override { to = value(); }
    void SetCurrentValueToStart() override { SetValue(from); }
    void SetCurrentValueToEnd() override { SetValue(to); }

    static TweenPosition* Begin(engine::SceneObject& object, float duration, const glm::vec3& pos);

protected:
    void OnUpdate(float factor, bool isFinished) override;

private:
    engine::Transform* mTrans = nullptr;
};

}  // namespace Trickfield
