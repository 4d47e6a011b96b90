/*
 * Turns simple solids into vertices and indices appended to one growing mesh. An Add method marks
 * where its solid starts with Begin, emits vertices through AddVertex, which applies the placement
 * and colour, joins them with AddTriangle or AddQuad, and closes with End, which rebuilds the
 * solid with flat normals if faceting is on. Placement, colour and faceting are shared state that
 * applies to the solids added afterwards, so they must be set first. Round solids repeat their
 * first column at the end of the circle, so neighbouring columns are joined without wrapping an
 * index.
 */
#include "engine/geometry/MeshBuilder.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/mat3x3.hpp>
#include <glm/matrix.hpp>

namespace engine {

namespace {

constexpr float kTurn = 6.28318530718f;

// Dividing a zero vector by its length would give NaN components, so anything 1e-8 long or shorter
// yields the fallback instead.
glm::vec3 SafeNormal(const glm::vec3& v, const glm::vec3& fallback) {
    const float length = glm::length(v);
    return length > 1e-8f ? v / length : fallback;
}

}  // namespace

void MeshBuilder::SetPlacement(const glm::mat4& placement) {
    placement_ = placement;
    // Normals need the inverse transpose to stay perpendicular to a surface under uneven scaling:
    // a scale of (2, 1, 1) multiplies them by (0.5, 1, 1). Taking the 3x3 part leaves the
    // translation out. That part must be invertible, so no axis may be scaled to 0.
    normalPlacement_ = glm::transpose(glm::inverse(glm::mat3(placement)));
}

// The index returned counts from the start of the whole mesh, not of the solid. It holds until
// End, where Facet may renumber the solid's vertices.
std::uint32_t MeshBuilder::AddVertex(const glm::vec3& position, const glm::vec3& normal) {
    MeshVertex vertex;
    vertex.position = glm::vec3(placement_ * glm::vec4(position, 1.0f));
    vertex.normal = SafeNormal(normalPlacement_ * normal, {0.0f, 1.0f, 0.0f});
    vertex.color = {color_.r, color_.g, color_.b, color_.a};
    mesh_.vertices.push_back(vertex);
    return static_cast<std::uint32_t>(mesh_.vertices.size() - 1);
}

void MeshBuilder::AddTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    mesh_.indices.insert(mesh_.indices.end(), {a, b, c});
}

// The corners must follow each other around the edge, as the quad is split along its a-c diagonal.
void MeshBuilder::AddQuad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
    AddTriangle(a, b, c);
    AddTriangle(a, c, d);
}

// There is one pair of marks, so solids cannot nest; AddCapsule hands over to AddEllipsoid before
// its own Begin.
void MeshBuilder::Begin() {
    shapeFirstIndex_ = mesh_.indices.size();
    shapeFirstVertex_ = mesh_.vertices.size();
}

void MeshBuilder::End() {
    if (faceted_) {
        Facet(shapeFirstIndex_);
    }
}

// Copies the corners of each triangle out, cuts the mesh back to where the solid began, then
// appends the copies. Earlier solids stay intact because a solid's triangles index its own
// vertices only. A box goes from 24 vertices and 36 indices to 36 of each.
void MeshBuilder::Facet(std::size_t firstIndex) {
    std::vector<MeshVertex> corners;
    corners.reserve(mesh_.indices.size() - firstIndex);
    for (std::size_t i = firstIndex; i + 2 < mesh_.indices.size(); i += 3) {
        MeshVertex a = mesh_.vertices[mesh_.indices[i]];
        MeshVertex b = mesh_.vertices[mesh_.indices[i + 1]];
        MeshVertex c = mesh_.vertices[mesh_.indices[i + 2]];
        // Positions already have the placement applied, so the result needs no further transform.
        // The order of the corners decides which way it points.
        const glm::vec3 face = glm::cross(b.position - a.position, c.position - a.position);
        // A triangle without area keeps the normal of its first corner. A cone has one such
        // triangle in each side quad, where both top corners meet.
        const glm::vec3 normal = SafeNormal(face, a.normal);
        a.normal = b.normal = c.normal = normal;
        corners.insert(corners.end(), {a, b, c});
    }
    // The shape's shared corners are replaced by its own ones.
    mesh_.vertices.resize(shapeFirstVertex_);
    mesh_.indices.resize(firstIndex);
    for (const MeshVertex& corner : corners) {
        mesh_.vertices.push_back(corner);
        mesh_.indices.push_back(static_cast<std::uint32_t>(mesh_.vertices.size() - 1));
    }
}

// Each face gets four vertices of its own, so edges stay sharp even without faceting. For size (2,
// 4, 6) the first face has centre (1, 0, 0), u (0, 0, 3) and v (0, 2, 0), so a is (1, -2, -3) and
// c is (1, 2, 3).
void MeshBuilder::AddBox(const glm::vec3& size) {
    Begin();
    const glm::vec3 h = size * 0.5f;
    // Each face: its normal and two edge directions, wound counter-clockwise seen from outside
    // in the engine's left-handed axes (clockwise in right-handed terms).
    struct Face {
        glm::vec3 normal, u, v;
    };
    const Face faces[] = {
        {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}},  {{-1, 0, 0}, {0, 0, -1}, {0, 1, 0}},
        {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}},  {{0, -1, 0}, {1, 0, 0}, {0, 0, -1}},
        {{0, 0, 1}, {-1, 0, 0}, {0, 1, 0}}, {{0, 0, -1}, {1, 0, 0}, {0, 1, 0}},
    };
    for (const Face& f : faces) {
        const glm::vec3 centre = f.normal * h;
        const glm::vec3 u = f.u * h;
        const glm::vec3 v = f.v * h;
        const auto a = AddVertex(centre - u - v, f.normal);
        const auto b = AddVertex(centre + u - v, f.normal);
        const auto c = AddVertex(centre + u + v, f.normal);
        const auto d = AddVertex(centre - u + v, f.normal);
        AddQuad(a, b, c, d);
    }
    End();
}

void MeshBuilder::AddEllipsoid(const glm::vec3& size, int segments, int rings) {
    Begin();
    segments = std::max(segments, 3);
    rings = std::max(rings, 2);
    const glm::vec3 r = size * 0.5f;
    // An ellipsoid's normal at p is p divided by the squared radius on each axis, which AddVertex
    // then normalises. The floor keeps a flat axis from dividing by zero.
    const glm::vec3 inverseSquared = 1.0f / glm::max(r * r, glm::vec3(1e-8f));
    const auto first = static_cast<std::uint32_t>(mesh_.vertices.size());
    for (int ring = 0; ring <= rings; ++ring) {
        const float polar = kTurn * 0.5f * static_cast<float>(ring) / static_cast<float>(rings);
        for (int s = 0; s <= segments; ++s) {
            const float around = kTurn * static_cast<float>(s) / static_cast<float>(segments);
            const glm::vec3 unit{std::sin(polar) * std::cos(around), std::cos(polar),
                                 std::sin(polar) * std::sin(around)};
            const glm::vec3 p = unit * r;
            AddVertex(p, p * inverseSquared);
        }
    }
    const auto row = static_cast<std::uint32_t>(segments + 1);
    for (int ring = 0; ring < rings; ++ring) {
        for (int s = 0; s < segments; ++s) {
            const std::uint32_t a =
                first + static_cast<std::uint32_t>(ring) * row + static_cast<std::uint32_t>(s);
            const std::uint32_t b = a + row;
            // All vertices of a pole row coincide, so the first band skips the triangle with its
            // edge on the top pole and the last band the one on the bottom pole. With 10 segments
            // and 6 rings that leaves 100 triangles.
            if (ring > 0) {
                AddTriangle(a, a + 1, b);
            }
            if (ring < rings - 1) {
                AddTriangle(a + 1, b + 1, b);
            }
        }
    }
    End();
}

void MeshBuilder::AddCapsule(float radius, float length, int segments, int rings) {
    // What remains between the two half spheres. Radius 0.5 and length 3 leave 2, with sphere
    // centres at y = 1 and -1; length 1 leaves 0, and the solid becomes an ellipsoid.
    const float straight = std::max(length - 2.0f * radius, 0.0f);
    if (straight <= 0.0f) {
        AddEllipsoid(glm::vec3(2.0f * radius, std::max(length, 0.0f), 2.0f * radius), segments,
                     rings);
        return;
    }
    Begin();
    segments = std::max(segments, 3);
    const int half = std::max(rings / 2, 1);
    const auto first = static_cast<std::uint32_t>(mesh_.vertices.size());
    // Rings from the top pole down: the upper half sphere, then the lower one.
    int rowCount = 0;
    for (int cap = 0; cap < 2; ++cap) {
        const float centreY = cap == 0 ? straight * 0.5f : -straight * 0.5f;
        for (int ring = 0; ring <= half; ++ring) {
            // The first cap sweeps from the pole to a quarter turn, the second on to half a turn.
            // The quarter-turn ring is thus emitted twice, once at each centre, and the band
            // between the two copies is the straight side.
            const float polar =
                kTurn * 0.25f * (static_cast<float>(cap * half + ring) / static_cast<float>(half));
            for (int s = 0; s <= segments; ++s) {
                const float around = kTurn * static_cast<float>(s) / static_cast<float>(segments);
                const glm::vec3 unit{std::sin(polar) * std::cos(around), std::cos(polar),
                                     std::sin(polar) * std::sin(around)};
                AddVertex(unit * radius + glm::vec3(0.0f, centreY, 0.0f), unit);
            }
            ++rowCount;
        }
    }
    const auto row = static_cast<std::uint32_t>(segments + 1);
    for (int r = 0; r + 1 < rowCount; ++r) {
        for (int s = 0; s < segments; ++s) {
            const std::uint32_t a =
                first + static_cast<std::uint32_t>(r) * row + static_cast<std::uint32_t>(s);
            const std::uint32_t b = a + row;
            if (r > 0) {
                AddTriangle(a, a + 1, b);
            }
            if (r + 2 < rowCount) {
                AddTriangle(a + 1, b + 1, b);
            }
        }
    }
    End();
}

void MeshBuilder::AddCylinder(float bottomRadius, float topRadius, float height, int segments) {
    Begin();
    segments = std::max(segments, 3);
    const float h = height * 0.5f;
    // The side's normal leans with the taper.
    const float slope = (bottomRadius - topRadius) / std::max(height, 1e-6f);
    const auto sideFirst = static_cast<std::uint32_t>(mesh_.vertices.size());
    for (int s = 0; s <= segments; ++s) {
        const float around = kTurn * static_cast<float>(s) / static_cast<float>(segments);
        const glm::vec3 out{std::cos(around), 0.0f, std::sin(around)};
        // With bottom radius 1, top radius 0 and height 1 the slope is 1, so the normal points 45
        // degrees upwards.
        const glm::vec3 normal = glm::normalize(out + glm::vec3(0.0f, slope, 0.0f));
        AddVertex(out * bottomRadius + glm::vec3(0.0f, -h, 0.0f), normal);
        AddVertex(out * topRadius + glm::vec3(0.0f, h, 0.0f), normal);
    }
    for (int s = 0; s < segments; ++s) {
        // Bottom and top vertices alternate, so column s starts at 2 * s: column 3 uses offsets 6
        // and 7, and its neighbour 8 and 9.
        const std::uint32_t b0 = sideFirst + static_cast<std::uint32_t>(2 * s);
        const std::uint32_t t0 = b0 + 1;
        const std::uint32_t b1 = b0 + 2;
        const std::uint32_t t1 = b0 + 3;
        AddQuad(b0, t0, t1, b1);
    }
    for (int cap = 0; cap < 2; ++cap) {
        const float radius = cap == 0 ? topRadius : bottomRadius;
        // An end without radius has no disc to close, as at the tip of a cone.
        if (radius <= 0.0f) {
            continue;
        }
        const float y = cap == 0 ? h : -h;
        const glm::vec3 normal{0.0f, cap == 0 ? 1.0f : -1.0f, 0.0f};
        // The discs cannot reuse the side's vertices, whose normals point outwards rather than
        // along y.
        const auto centre = AddVertex({0.0f, y, 0.0f}, normal);
        const auto rim = static_cast<std::uint32_t>(mesh_.vertices.size());
        for (int s = 0; s <= segments; ++s) {
            const float around = kTurn * static_cast<float>(s) / static_cast<float>(segments);
            AddVertex({std::cos(around) * radius, y, std::sin(around) * radius}, normal);
        }
        for (int s = 0; s < segments; ++s) {
            const std::uint32_t a = rim + static_cast<std::uint32_t>(s);
            // The two ends face opposite ways, so their fans run in opposite orders.
            if (cap == 0) {
                AddTriangle(centre, a + 1, a);
            } else {
                AddTriangle(centre, a, a + 1);
            }
        }
    }
    End();
}

void MeshBuilder::AddTorus(float radius, float tube, int segments, int sides) {
    Begin();
    segments = std::max(segments, 3);
    sides = std::max(sides, 3);
    const auto first = static_cast<std::uint32_t>(mesh_.vertices.size());
    for (int s = 0; s <= segments; ++s) {
        const float around = kTurn * static_cast<float>(s) / static_cast<float>(segments);
        const glm::vec3 out{std::cos(around), std::sin(around), 0.0f};
        for (int t = 0; t <= sides; ++t) {
            const float turn = kTurn * static_cast<float>(t) / static_cast<float>(sides);
            // Turns from the outward direction towards z, with unit length throughout. For radius
            // 2 and tube 0.5 the vertex lies 2.5 from the centre at turn 0 and 1.5 at half a turn.
            const glm::vec3 normal = out * std::cos(turn) + glm::vec3(0.0f, 0.0f, std::sin(turn));
            AddVertex(out * radius + normal * tube, normal);
        }
    }
    const auto row = static_cast<std::uint32_t>(sides + 1);
    for (int s = 0; s < segments; ++s) {
        for (int t = 0; t < sides; ++t) {
            const std::uint32_t a =
                first + static_cast<std::uint32_t>(s) * row + static_cast<std::uint32_t>(t);
            const std::uint32_t b = a + row;
            AddQuad(a, a + 1, b + 1, b);
        }
    }
    End();
}

Mesh MeshBuilder::Take() {
    Mesh built = std::move(mesh_);
    // A moved-from mesh has no guaranteed content, so it is reset explicitly. Placement, colour
    // and faceting carry over to the next mesh.
    mesh_ = Mesh{};
    return built;
}

}  // namespace engine
