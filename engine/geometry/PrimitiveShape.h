#pragma once

#include <memory>
#include <string>

#include <glm/vec3.hpp>

#include "engine/core/Color.h"
#include "engine/render/Mesh.h"

namespace engine {

class MeshBuilder;

// One procedural solid, described by value so equal descriptions can share one mesh. All sizes
// are in scene units; the solid is centred on its origin (see MeshBuilder for the axes).
struct PrimitiveShape {
    enum class Kind { Box, Sphere, Capsule, Cylinder, Torus };

    Kind kind = Kind::Box;
    glm::vec3 size{1.0f};    // Box: edge lengths. Sphere: diameters (an ellipsoid).
    float radius = 0.5f;     // Capsule, Cylinder (bottom), Torus (to the tube's centre line).
    float topRadius = 0.5f;  // Cylinder: the top end (0 for a cone). Torus: the tube's radius.
    float length = 1.0f;     // Capsule: end to end. Cylinder: height.
    int segments = 10;       // around the solid's axis
    int rings = 6;           // Sphere and Capsule: pole to pole. Torus: around the tube.
    bool faceted = false;
    Color color = Color::White();

    // A text naming the shape exactly; equal keys build equal meshes.
    std::string Key() const;
    Mesh Build() const;
    // Adds the solid to a mesh being built, at the builder's current placement.
    void AddTo(MeshBuilder& builder) const;
};

}  // namespace engine
