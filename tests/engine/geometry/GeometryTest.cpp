/*
 * Checks the solids the engine generates: their size, centring, indices and normals, how a builder
 * places and joins several of them, and how finished meshes are shared. The shape tests build a
 * mesh from a PrimitiveShape and measure its bounding box and triangles, while the builder tests
 * drive MeshBuilder directly and finish with Take. The library tests need a running engine,
 * because they reach MeshLibrary through its services, and one of them restarts the engine to see
 * which meshes outlive it.
 */
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "EngineFixture.h"
#include "engine/geometry/MeshBuilder.h"
#include "engine/geometry/MeshLibrary.h"
#include "engine/geometry/PrimitiveShape.h"
#include "engine/resources/ResourceShelf.h"
#include "engine/runtime/Engine.h"

namespace {

using engine::Mesh;
using engine::PrimitiveShape;
using Kind = PrimitiveShape::Kind;

struct Bounds {
    // The box starts inside out, so the first vertex replaces both corners. A mesh without
    // vertices keeps min above max and gets a negative size.
    glm::vec3 min{1e9f};
    glm::vec3 max{-1e9f};
};

Bounds BoundsOf(const Mesh& mesh) {
    Bounds b;
    for (const auto& v : mesh.vertices) {
        b.min = glm::min(b.min, v.position);
        b.max = glm::max(b.max, v.position);
    }
    return b;
}

// Sets the kind alone; every other field keeps the default PrimitiveShape gives it.
PrimitiveShape Shape(Kind kind) {
    PrimitiveShape shape;
    shape.kind = kind;
    return shape;
}

struct ShapeCase {
    const char* name;
    PrimitiveShape shape;
    glm::vec3 extent;  // the expected size of the bounding box
};

// The extents follow from the fields. A capsule's length includes its round ends, so 1.5 is its
// whole height, and its width is 2 * 0.2 = 0.4. A torus takes radius for the ring and topRadius
// for the tube: it is 2 * (1.0 + 0.1) = 2.2 across and 2 * 0.1 = 0.2 thick along z.
std::vector<ShapeCase> Cases() {
    PrimitiveShape box = Shape(Kind::Box);
    box.size = {0.4f, 1.2f, 2.0f};
    PrimitiveShape sphere = Shape(Kind::Sphere);
    sphere.size = {0.6f, 0.4f, 1.0f};
    sphere.segments = 12;
    PrimitiveShape capsule = Shape(Kind::Capsule);
    capsule.radius = 0.2f;
    capsule.length = 1.5f;
    PrimitiveShape cone = Shape(Kind::Cylinder);
    cone.radius = 0.3f;
    cone.topRadius = 0.0f;
    cone.length = 0.8f;
    cone.segments = 16;
    PrimitiveShape torus = Shape(Kind::Torus);
    torus.radius = 1.0f;
    torus.topRadius = 0.1f;
    torus.segments = 24;
    torus.rings = 8;
    // Copied only after the ellipsoid's size and segments are set, so the two cases differ in
    // faceting alone.
    PrimitiveShape facetedSphere = sphere;
    facetedSphere.faceted = true;
    return {
        {"box", box, {0.4f, 1.2f, 2.0f}},
        {"ellipsoid", sphere, {0.6f, 0.4f, 1.0f}},
        {"capsule", capsule, {0.4f, 1.5f, 0.4f}},
        {"cone", cone, {0.6f, 0.8f, 0.6f}},
        {"torus", torus, {2.2f, 2.2f, 0.2f}},
        {"faceted ellipsoid", facetedSphere, {0.6f, 0.4f, 1.0f}},
    };
}

// Every solid is centred, as big as it says, made of valid triangles whose normals face away
// from the solid's inside, and coloured as asked.
TEST(PrimitiveShapeTest, SolidsAreCentredSizedAndFaceOutward) {
    for (ShapeCase c : Cases()) {
        SCOPED_TRACE(c.name);
        c.shape.color = {0.8f, 0.4f, 0.2f, 1.0f};
        const Mesh mesh = c.shape.Build();
        ASSERT_FALSE(mesh.indices.empty());
        ASSERT_EQ(mesh.indices.size() % 3, 0u);
        for (std::uint32_t index : mesh.indices) {
            // Stops the test at the first bad index, because the loops below use these indices to
            // read vertices.
            ASSERT_LT(index, mesh.vertices.size());
        }
        const Bounds b = BoundsOf(mesh);
        // Round solids with few segments fall a little short of their width between segments.
        const float tolerance = c.shape.kind == Kind::Box ? 1e-5f : 0.06f * glm::length(c.extent);
        // The cone's extent has a length of sqrt(0.36 + 0.64 + 0.36), about 1.17, so its size may
        // be off by 0.07. The sum of max and min is twice the offset of the centre and has to be
        // near zero for every shape.
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_NEAR(b.max[axis] - b.min[axis], c.extent[axis], tolerance) << "axis " << axis;
            EXPECT_NEAR(b.max[axis] + b.min[axis], 0.0f, 1e-4f) << "axis " << axis;
        }
        for (std::size_t i = 0; i < mesh.indices.size(); i += 3) {
            const auto& a = mesh.vertices[mesh.indices[i]];
            const auto& bb = mesh.vertices[mesh.indices[i + 1]];
            const auto& cc = mesh.vertices[mesh.indices[i + 2]];
            const glm::vec3 centre = (a.position + bb.position + cc.position) / 3.0f;
            // For the torus the inside is the tube's centre line, not the origin.
            glm::vec3 inside{0.0f};
            if (c.shape.kind == Kind::Torus) {
                // The ring lies in the xy plane, so dropping z and scaling to the ring's radius
                // gives the nearest point of the tube's centre line: a centre at (1.05, 0, 0.05)
                // is measured from (1, 0, 0).
                const glm::vec3 flat{centre.x, centre.y, 0.0f};
                // Normalizing a zero vector would give NaN, hence the test of the length first.
                inside = glm::length(flat) > 0.0f ? glm::normalize(flat) * c.shape.radius
                                                  : glm::vec3(0.0f);
            }
            for (const auto* v : {&a, &bb, &cc}) {
                EXPECT_NEAR(glm::length(v->normal), 1.0f, 1e-3f);
                EXPECT_GT(glm::dot(v->normal, centre - inside), -1e-4f);
            }
        }
        EXPECT_EQ(mesh.vertices.front().color, glm::vec4(0.8f, 0.4f, 0.2f, 1.0f));
    }
}

TEST(PrimitiveShapeTest, FacetedSolidsGiveEachTriangleItsFlatNormal) {
    PrimitiveShape sphere = Shape(Kind::Sphere);
    sphere.faceted = true;
    const Mesh mesh = sphere.Build();
    ASSERT_EQ(mesh.vertices.size(), mesh.indices.size());  // no shared corners left
    for (std::size_t i = 0; i < mesh.indices.size(); i += 3) {
        const auto& a = mesh.vertices[mesh.indices[i]];
        const auto& b = mesh.vertices[mesh.indices[i + 1]];
        const auto& c = mesh.vertices[mesh.indices[i + 2]];
        // The face normal comes from the corners themselves, independent of the stored one. A
        // triangle without area would give NaN here and fail the next check.
        const glm::vec3 face =
            glm::normalize(glm::cross(b.position - a.position, c.position - a.position));
        // The absolute value accepts either winding; which way the normals face is checked by the
        // test above.
        EXPECT_NEAR(std::abs(glm::dot(face, a.normal)), 1.0f, 1e-3f);
        EXPECT_EQ(a.normal, b.normal);
        EXPECT_EQ(a.normal, c.normal);
    }
}

TEST(MeshBuilderTest, PlacementMovesAndTurnsTheSolidAndItsNormals) {
    engine::MeshBuilder builder;
    // A box turned a quarter about z and lifted: its +x face now looks up.
    builder.SetPlacement(glm::rotate(glm::translate(glm::mat4(1.0f), {0.0f, 2.0f, 0.0f}),
                                     glm::radians(90.0f), glm::vec3(0, 0, 1)));
    // The matrix turns first and lifts second, so the length of 2 along x ends up along y, from 2
    // - 1 = 1 to 2 + 1 = 3.
    builder.AddBox({2.0f, 0.5f, 0.5f});
    const Mesh mesh = builder.Take();
    const Bounds b = BoundsOf(mesh);
    EXPECT_NEAR(b.max.y - b.min.y, 2.0f, 1e-5f);
    EXPECT_NEAR(b.min.y, 1.0f, 1e-5f);
    int upFacing = 0;
    for (const auto& v : mesh.vertices) {
        if (glm::dot(v.normal, glm::vec3(0, 1, 0)) > 0.999f) {
            ++upFacing;
            EXPECT_NEAR(v.position.y, 3.0f, 1e-5f);
        }
    }
    // Exactly the four corners of one face: each face has vertices of its own, since shared
    // corners could not carry a straight normal for every face they touch.
    EXPECT_EQ(upFacing, 4);
    EXPECT_EQ(builder.vertexCount(), 0u);  // taken: the builder starts again
}

TEST(MeshBuilderTest, SolidsAddUpInOneMesh) {
    engine::MeshBuilder builder;
    builder.AddBox({1, 1, 1});
    const std::size_t boxTriangles = builder.triangleCount();
    builder.SetFaceted(true);
    builder.AddCylinder(0.5f, 0.5f, 1.0f, 8);
    builder.SetFaceted(false);
    builder.AddBox({1, 1, 1});
    const Mesh mesh = builder.Take();
    // Eight segments give two triangles each around the side, and one each on both caps: 16 + 16.
    // Faceting may split vertices but must not change this count.
    EXPECT_EQ(mesh.indices.size() / 3, boxTriangles * 2 + 8 * 2 + 8 * 2);
    for (std::uint32_t index : mesh.indices) {
        ASSERT_LT(index, mesh.vertices.size());
    }
}

class MeshLibraryTest : public EngineFixture {};

TEST_F(MeshLibraryTest, EqualShapesShareOneMeshAndOthersGetTheirOwn) {
    auto& library = services().Service<engine::MeshLibrary>();
    PrimitiveShape a = Shape(Kind::Capsule);
    PrimitiveShape b = a;
    PrimitiveShape c = a;
    c.color = {0.1f, 0.2f, 0.3f, 1.0f};
    const auto first = library.Get(a);
    EXPECT_EQ(library.Get(b).get(), first.get());
    EXPECT_NE(library.Get(c).get(), first.get());
    // Three requests, two meshes: the equal shapes count once, and the colour alone makes the
    // third a different one.
    EXPECT_EQ(library.size(), 2u);
}

TEST_F(MeshLibraryTest, AShelfHandsLaterEnginesTheMeshesAnEarlierOneBuilt) {
    engine::EngineConfig config;
    // The config keeps the shelf alive between engines; each engine started with it gets the same
    // one.
    config.shelf = std::make_shared<engine::ResourceShelf>();
    int builds = 0;
    const auto build = [&builds] {
        ++builds;
        return Shape(Kind::Box).Build();
    };
    StartEngine(config);
    // Holding the first mesh until the end keeps its address from being reused, so the pointer
    // comparisons below mean what they say.
    const auto first = services().Service<engine::MeshLibrary>().Get("box", build);
    StartEngine(config);
    EXPECT_EQ(services().Service<engine::MeshLibrary>().Get("box", build), first);
    EXPECT_EQ(builds, 1);

    StartEngine();
    EXPECT_NE(services().Service<engine::MeshLibrary>().Get("box", build), first)
        << "an engine without the shelf builds its own";
    EXPECT_EQ(builds, 2);
}

}  // namespace
