#pragma once

#include <vector>

#include <glm/vec2.hpp>

#include "engine/scene/Component.h"

namespace engine {
class Transform;
}  // namespace engine

namespace Trickfield {

// Draws a needle that turns with its object as a row of dots: each frame the dots are placed
// along the object's own turn about z, out from a pivot (the screen layout places pictures by
// their local positions and does not turn them, so the turn is laid out here).
class DottedNeedle : public engine::Component {
public:
    glm::vec2 pivot{0.0f};
    std::vector<engine::Transform*> dots;
    std::vector<float> distances;  // from the pivot, one per dot

protected:
    void LateUpdate() override;
};

}  // namespace Trickfield
