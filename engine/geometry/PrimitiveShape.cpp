/*
 * Turns a shape description into a cache key or into a call on MeshBuilder.
 */
#include "engine/geometry/PrimitiveShape.h"

#include <cstdio>

#include "engine/geometry/MeshBuilder.h"

namespace engine {

std::string PrimitiveShape::Key() const {
    char text[256];
    // Every field takes part, even one the kind does not use: two boxes with radius 0.5 and 0.6
    // get different keys.
    std::snprintf(text, sizeof text, "%d|%g,%g,%g|%g|%g|%g|%d|%d|%d|%g,%g,%g,%g",
                  static_cast<int>(kind), size.x, size.y, size.z, radius, topRadius, length,
                  segments, rings, faceted ? 1 : 0, color.r, color.g, color.b, color.a);
    return text;
}

Mesh PrimitiveShape::Build() const {
    MeshBuilder builder;
    AddTo(builder);
    return builder.Take();
}

void PrimitiveShape::AddTo(MeshBuilder& builder) const {
    // Both must be set before the solid is added, since vertices take the colour as they are made.
    // They stay set on the builder afterwards.
    builder.SetColor(color);
    builder.SetFaceted(faceted);
    switch (kind) {
        case Kind::Box:
            builder.AddBox(size);
            break;
        case Kind::Sphere:
            builder.AddEllipsoid(size, segments, rings);
            break;
        case Kind::Capsule:
            builder.AddCapsule(radius, length, segments, rings);
            break;
        case Kind::Cylinder:
            builder.AddCylinder(radius, topRadius, length, segments);
            break;
        case Kind::Torus:
            builder.AddTorus(radius, topRadius, segments, rings);
            break;
    }
}

}  // namespace engine
