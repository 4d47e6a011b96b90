#pragma once

#include <glm/vec3.hpp>

#include "engine/scene/Component.h"
#include "game/world/StageSettings.h"

namespace engine {
class Transform;
}  // namespace engine

namespace Trickfield {

class HoopOnTrack;

// The ring's camera on a portrait screen. It rides inside the ring with the horse, a little
// ahead of him and above the fence line, so horse and rider stay large and in front of the
// fence and the crowd; while the burning hoop is up it draws back until horse and hoop fit side
// by side. It eases toward each new framing on unscaled time, so it keeps framing in the
// hoop's slow motion.
class RingCamera : public engine::Component {
public:
    engine::Transform* horse = nullptr;
    engine::Transform* centre = nullptr;
    HoopOnTrack* hoop = nullptr;
    RingCameraSettings settings;

    // Puts the camera on its framing at once.
    void Snap();

protected:
    void Start() override { Snap(); }
    void LateUpdate() override;

private:
    void Target(glm::vec3& position, glm::vec3& look) const;

    glm::vec3 position_{0.0f};
    glm::vec3 look_{0.0f};
};

}  // namespace Trickfield
