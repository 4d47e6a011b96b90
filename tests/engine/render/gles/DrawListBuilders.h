/*
 * Builds draw lists without a scene or an engine: rectangles and quads, canvases, sprites encoded
 * in memory, box meshes, a camera and placed instances. A test starts from ScreenList, adds views,
 * meshes and canvases, and hands the list to a renderer. Elements and instances refer to sprites
 * and meshes by plain pointer, so the test must keep those alive until the list has been drawn.
 * Screen coordinates are pixels with y going up from the bottom.
 */
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <glm/ext/matrix_clip_space.hpp>
#include <glm/ext/matrix_transform.hpp>
#include <glm/geometric.hpp>
#include <glm/vec4.hpp>

#include "engine/platform/egl/FramePixels.h"
#include "engine/platform/egl/PngWriter.h"
#include "engine/render/DrawList.h"
#include "engine/render/Mesh.h"
#include "engine/resources/Sprite.h"

// Small pieces for building draw lists by hand.
namespace engine::test {

// Takes two corners, lower left then upper right, not a corner and a size.
inline UIRect Rect(float x0, float y0, float x1, float y1) {
    return {{x0, y0}, {x1, y1}};
}

inline UIRect WholeScreen(glm::ivec2 size) {
    return {{0.0f, 0.0f}, glm::vec2(size)};
}

// A plain-colour quad, clipped to the screen.
inline UIElement Quad(const UIRect& rect, const Color& color, glm::ivec2 screen) {
    UIElement element;
    element.rect = rect;
    element.clip = WholeScreen(screen);
    element.color = color;
    return element;
}

// Puts the elements on one canvas drawn over everything.
inline void AddCanvas(DrawList& list, const std::vector<UIElement>& elements, int view = -1) {
    CanvasLayer canvas;
    canvas.view = view;
    // Read before the insert below, while the size still is the index of the first new element.
    // With 5 elements present and 3 added, the canvas covers 5 to 7.
    canvas.first = list.ui.size();
    canvas.count = elements.size();
    list.ui.insert(list.ui.end(), elements.begin(), elements.end());
    list.canvases.push_back(canvas);
}

inline DrawList ScreenList(glm::ivec2 size) {
    DrawList list;
    list.screenSize = size;
    return list;
}

// A sprite whose PNG holds `pixel(x, y)` (straight RGBA, y counted from the bottom).
inline std::shared_ptr<Sprite> MakeSprite(
    const std::string& path, int width, int height,
    const std::function<std::array<std::uint8_t, 4>(int, int)>& pixel) {
    FramePixels picture;
    picture.width = width;
    picture.height = height;
    picture.rgba.resize(static_cast<std::size_t>(width * height * 4));
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const auto rgba = pixel(x, y);
            // Rows lie one after another with four bytes to a pixel: in a 24 wide picture, pixel
            // (2, 1) starts at byte (24 + 2) * 4 = 104.
            std::copy(rgba.begin(), rgba.end(),
                      picture.rgba.begin() + static_cast<std::ptrdiff_t>((y * width + x) * 4));
        }
    }
    auto sprite = std::make_shared<Sprite>();
    sprite->name = path;
    sprite->path = path;
    sprite->width = width;
    sprite->height = height;
    // The sprite gets the encoded file, not the raw pixels.
    EncodePng(picture, true, sprite->fileBytes);
    return sprite;
}

inline std::shared_ptr<Sprite> SolidSprite(const std::string& path,
                                           std::array<std::uint8_t, 4> rgba, int size = 8) {
    return MakeSprite(path, size, size, [rgba](int, int) { return rgba; });
}

// A box centred on the origin, each face with its own normal.
inline Mesh MakeBox(glm::vec3 size, glm::vec4 color) {
    Mesh mesh;
    const glm::vec3 half = size * 0.5f;
    const glm::vec3 normals[6] = {{1, 0, 0},  {-1, 0, 0}, {0, 1, 0},
                                  {0, -1, 0}, {0, 0, 1},  {0, 0, -1}};
    for (const glm::vec3& normal : normals) {
        // Two axes across the face.
        const glm::vec3 u = glm::abs(normal.y) > 0.5f ? glm::vec3(1, 0, 0) : glm::vec3(0, 1, 0);
        // `u` must not be parallel to the normal or this product would be zero, hence the x axis
        // for the top and bottom faces. It also makes u cross v equal the normal, so the corners
        // run counter-clockwise seen from outside.
        const glm::vec3 v = glm::cross(normal, u);
        const auto first = static_cast<std::uint32_t>(mesh.vertices.size());
        for (const glm::vec2 corner :
             {glm::vec2(-1, -1), glm::vec2(1, -1), glm::vec2(1, 1), glm::vec2(-1, 1)}) {
            MeshVertex vertex;
            // The sum is a corner of a cube from -1 to 1, then stretched to the box. For size (2,
            // 4, 6), the +x face and corner (-1, 1), it is (1, -1, 1) * (1, 2, 3) = (1, -2, 3).
            vertex.position = (normal + u * corner.x + v * corner.y) * half;
            vertex.normal = normal;
            vertex.color = color;
            mesh.vertices.push_back(vertex);
        }
        for (const std::uint32_t index : {0u, 1u, 2u, 0u, 2u, 3u}) {
            // Indices count from the face's own first vertex. Corners are not shared between
            // faces, as each needs its own normal, so a box has 24 vertices and 36 indices.
            mesh.indices.push_back(first + index);
        }
    }
    return mesh;
}

// A perspective camera at `eye` looking at `target`, over the whole screen.
inline DrawView LookAt(glm::vec3 eye, glm::vec3 target, glm::ivec2 screen,
                       Color clear = {0.2f, 0.2f, 0.2f, 1.0f}) {
    DrawView view;
    view.eye = eye;
    // The up direction is fixed to y, so the eye must not be straight above or below the target.
    view.view = glm::lookAt(eye, target, glm::vec3(0.0f, 1.0f, 0.0f));
    view.projection =
        glm::perspective(glm::radians(45.0f),
                         static_cast<float>(screen.x) / static_cast<float>(screen.y), 0.1f, 100.0f);
    view.viewport = WholeScreen(screen);
    view.clearColor = clear;
    return view;
}

// Keeps a pointer to the mesh, which must outlive the instance.
inline MeshInstance Place(const Mesh& mesh, glm::vec3 position, float yawDegrees = 0.0f) {
    MeshInstance instance;
    instance.mesh = &mesh;
    // The turn is applied first and the move second, so the mesh spins about its own origin and
    // not about the world's.
    instance.world = glm::rotate(glm::translate(glm::mat4(1.0f), position),
                                 glm::radians(yawDegrees), glm::vec3(0.0f, 1.0f, 0.0f));
    return instance;
}

}  // namespace engine::test
