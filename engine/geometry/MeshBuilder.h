#pragma once

#include <cstddef>
#include <memory>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Color.h"
#include "engine/render/Mesh.h"

namespace engine {

// Builds a lit, vertex-coloured mesh out of simple solids. Every solid is centred on the origin
// of the current placement (y is up; round solids are built around the y axis, the torus lies in
// the x-y plane) and takes the current colour. Round solids get smooth normals unless faceting is
// on, which gives every triangle its own flat normal: the crisp low-poly look.
class MeshBuilder {
public:
    void SetPlacement(const glm::mat4& placement);
    void SetColor(const Color& color) { color_ = color; }
    void SetFaceted(bool faceted) { faceted_ = faceted; }

    // A box with these edge lengths.
    void AddBox(const glm::vec3& size);
    // An ellipsoid with these diameters; `segments` around y, `rings` from pole to pole.
    void AddEllipsoid(const glm::vec3& size, int segments, int rings);
    // A cylinder along y, `length` long in all, with half spheres of `radius` on its ends.
    void AddCapsule(float radius, float length, int segments, int rings);
    // A cylinder along y, `height` tall, narrowing from `bottomRadius` to `topRadius` (a cone
    // when the top radius is 0), closed at both ends.
    void AddCylinder(float bottomRadius, float topRadius, float height, int segments);
    // A ring of tube in the x-y plane: `radius` to the tube's centre line, `tube` its radius.
    void AddTorus(float radius, float tube, int segments, int sides);

    std::size_t vertexCount() const { return mesh_.vertices.size(); }
    std::size_t triangleCount() const { return mesh_.indices.size() / 3; }

    // The mesh built so far; the builder starts empty again.
    Mesh Take();

private:
    std::uint32_t AddVertex(const glm::vec3& position, const glm::vec3& normal);
    void AddTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c);
    void AddQuad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d);
    // Gives every triangle of the shape being added its own corners and flat normal.
    void Facet(std::size_t firstIndex);
    void Begin();
    void End();

    Mesh mesh_;
    glm::mat4 placement_{1.0f};
    glm::mat3 normalPlacement_{1.0f};
    Color color_ = Color::White();
    bool faceted_ = false;
    std::size_t shapeFirstIndex_ = 0;
    std::size_t shapeFirstVertex_ = 0;
};

}  // namespace engine
