#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/render/DrawList.h"
#include "engine/render/gles/GlErrorLog.h"
#include "engine/render/gles/SpriteAtlas.h"

namespace engine {

// How the UI shader colours a quad.
enum class UiShade : std::uint8_t {
    Solid = 0,          // the tint alone
    Picture = 1,        // a picture from the sprite atlas, tinted
    DistanceGlyph = 2,  // a glyph from a signed-distance font atlas
    CoverageGlyph = 3,  // a glyph from a coverage font atlas
    Placeholder = 4,    // a picture that cannot be shown: a magenta and black checker
};

// One corner of a UI quad, as the UI shader reads it.
struct UiVertex {
    glm::vec2 position{0.0f};  // pixels, origin bottom-left
    glm::vec2 uv{0.0f};        // in the atlas the shade samples
    glm::vec2 local{0.0f};     // pixels from the centre of the element's rectangle
    // Half the element's width and height, its corner radius, and how much of a radial fill
    // shows (1 or more: the whole).
    glm::vec4 shape{0.0f, 0.0f, 0.0f, 1.0f};
    std::array<std::uint8_t, 4> color{};  // straight alpha
    std::array<std::uint8_t, 4> shade{};  // [0]: the UiShade
};

// A run of quads drawn with one call: all sample the same atlas page (or none).
struct UiBatch {
    std::size_t firstQuad = 0;
    std::size_t quadCount = 0;
    int page = -1;         // the sprite atlas page, -1 when no quad of it needs one
    std::size_t pass = 0;  // drawn after view `pass`; the number of views: over everything
};

// Turns the canvas layers of a draw list into quads and as few batches as the atlas pages
// allow. Glyphs, plain colours and the placeholder sample no page, so they never split a batch;
// clip rectangles and bar fills are cut into the quads here, so they never split one either.
class UiBatcher {
public:
    UiBatcher(SpriteAtlas& atlas, GlErrorLog& errors);

    // `fontReady`: the list's font atlas is on the device. Decodes pictures drawn for the first
    // time; otherwise allocates only when the UI grows beyond any earlier frame.
    void Build(const DrawList& list, bool fontReady);

    const std::vector<UiVertex>& vertices() const { return vertices_; }
    const std::vector<UiBatch>& batches() const { return batches_; }
    std::size_t quadCount() const { return vertices_.size() / 4; }

private:
    struct Quad {
        glm::vec2 center{0.0f};
        glm::vec4 shape{0.0f};
        std::array<std::uint8_t, 4> color{};
        UiShade shade = UiShade::Solid;
        int page = -1;
        std::size_t pass = 0;
        // Turned about `pivot` after clipping, which stays upright (turned elements are not
        // clipped in practice: a needle, a hint's arrow).
        float cosTurn = 1.0f;
        float sinTurn = 0.0f;
        glm::vec2 pivot{0.0f};
    };

    void AddElement(const UIElement& element, std::size_t pass, bool fontReady, bool distanceField);
    void AddNineSlice(const Quad& quad, const UIElement& element, const AtlasRegion& region,
                      const UIRect& clip);
    // Adds the part of `rect` inside `clip`, its texture coordinates cut to match.
    void AddQuad(const Quad& quad, const UIRect& rect, const glm::vec4& uv, const UIRect& clip);
    void StartQuad(const Quad& quad);

    SpriteAtlas& atlas_;
    GlErrorLog& errors_;
    std::vector<UiVertex> vertices_;
    std::vector<UiBatch> batches_;
};

}  // namespace engine
