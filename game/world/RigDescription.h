#pragma once

#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Color.h"
#include "engine/geometry/PrimitiveShape.h"

namespace Trickfield {

// One solid of a rig, placed in its joint's frame. A part with several colours takes one of them
// per copy of its joint (a crowd in assorted shirts). Glowing parts are drawn flat in their own
// colour, as lamps and fire are.
struct RigPart {
    engine::PrimitiveShape shape;
    std::vector<engine::Color> colors;  // empty: the shape's own colour
    glm::vec3 position{0.0f};
    glm::vec3 rotation{0.0f};  // Euler degrees
    float glow = 0.0f;         // 0 lit, 1 fully its own colour
};

// Copies of a joint laid out in a circle about the parent's vertical axis, or in a row.
struct RigRepeat {
    enum class Kind { None, Around, Row };
    enum class Facing { Centre, Outward, Along };

    Kind kind = Kind::None;
    int count = 1;
    float radius = 0.0f;        // Around
    float startDegrees = 0.0f;  // Around: the first copy, from +x toward +z
    float stepDegrees = 0.0f;   // Around: between copies (0: spread over the whole circle)
    Facing facing = Facing::Centre;
    glm::vec3 step{0.0f};  // Row: from one copy to the next, in the parent's frame
};

// A joint of a rig: a scene object at a pivot in its parent's frame, carrying solids, an effect
// and child joints. A merged joint bakes its whole subtree into one mesh (still scenery: the
// fence, the stands) instead of an object per joint.
struct RigJoint {
    std::string name;
    glm::vec3 position{0.0f};
    glm::vec3 rotation{0.0f};  // Euler degrees
    glm::vec3 jitter{0.0f};    // each copy is moved by up to this much, at random but repeatably
    std::vector<RigPart> parts;
    std::vector<RigJoint> children;
    std::string effect;  // the name of an effect in the effect library, or empty
    bool merge = false;
    RigRepeat repeat;
};

// A whole rig as authored: a character (Drovan, Ombry) or a prop (the ring, the hoop).
struct RigDescription {
    std::string name;
    std::vector<RigJoint> joints;
};

}  // namespace Trickfield
