#pragma once

#include <vector>

#include <glm/vec2.hpp>

#include "engine/scene/Component.h"

namespace engine {
class Transform;
}  // namespace engine

namespace Trickfield {

// Draws a needle that turns with its object as a row of dots: each frame the dots are placed
// along the object's own turn about z, out from a pivot. The dots lie on an upright face (see
// KeepUpright), so the needle's turn moves them along the scale without turning the scale.
class DottedNeedle : public engine::Component {
public:
    glm::vec2 pivot{0.0f};
    std::vector<engine::Transform*> dots;
    std::vector<float> distances;  // from the pivot, one per dot

protected:
    void LateUpdate() override;
};

}  // namespace Trickfield
