#pragma once

#include <string_view>

#include <glm/vec3.hpp>

#include "engine/scene/Transform.h"
#include "game/ui/tween/UITweener.h"

namespace Trickfield {

// Moves the object in world space between two ends. Each end is either a fixed point or a
// transform that is followed while the tween runs (so the object can chase a moving target).
class TweenPositionAdvanced : public UITweener {
public:
    static constexpr std::string_view kClassName = "TweenPositionAdvanced";

    bool absoluteFrom = false;
    glm::vec3 fromPosition{0.0f};
    bool absoluteTo = false;
    glm::vec3 toPosition{0.0f};
    engine::Transform* from = nullptr;
    engine::Transform* to = nullptr;

    // The ends as they stand now.
    glm::vec3 From();
    glm::vec3 To();

    engine::Transform& cachedTransform();
    glm::vec3 value() { return cachedTransform().position(); }
    void SetValue(const glm::vec3& position) { cachedTransform().SetPosition(position); }

    // Fixes the positions of ends that are the object's own transform (it would chase itself).
    void InitPositions();

    void SetStartToCurrentValue() override;
    void SetEndToCurrentValue() override;
    void SetCurrentValueToStart() override;
    void SetCurrentValueToEnd() override;

    static TweenPositionAdvanced* Begin(engine::SceneObject& object, float duration,
                                        engine::Transform* from, engine::Transform* to);
    static TweenPositionAdvanced* Begin(engine::SceneObject& object, float duration,
                                        const glm::vec3& fromPosition, const glm::vec3& toPosition);

protected:
    void Awake() override { InitPositions(); }
    void OnUpdate(float factor, bool isFinished) override;

private:
    // An end that should follow a transform but has none falls back to its fixed point.
    glm::vec3 End(bool absolute, engine::Transform* target, const glm::vec3& fixed,
                  const char* which);

    engine::Transform* mTrans = nullptr;
    bool isInit = false;
    bool reportedMissingEnd_ = false;
};

}  // namespace Trickfield
