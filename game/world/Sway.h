#pragma once

#include <glm/vec3.hpp>

#include "engine/scene/Component.h"

namespace Trickfield {

// Moves an object on a loop about where it was placed, in real time: to and fro along `reach`
// (the shake hint's phone), or round a circle of that radius (the circle hint's dot).
class Sway : public engine::Component {
public:
    enum class Path { ToAndFro, Round };

    Path path = Path::ToAndFro;
    glm::vec3 reach{40.0f, 0.0f, 0.0f};  // ToAndFro: the farthest offset; Round: x is the radius
    float period = 0.5f;

protected:
    void Awake() override;
    void OnEnable() override { phase_ = 0.0f; }
    void Update() override;

private:
    glm::vec3 home_{0.0f};
    float phase_ = 0.0f;
};

}  // namespace Trickfield
