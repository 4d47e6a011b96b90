/*
 * Turns the UI elements of a draw list into vertices and a list of batches, each drawable with one
 * atlas page. Build walks the canvases view by view; AddElement settles shape, fill, shade and
 * atlas place; AddNineSlice may cut the element into up to nine pieces; AddQuad clips and turns
 * each piece and writes its four corners. Order is kept throughout, because UI elements paint over
 * one another, so only neighbouring quads can share a batch. Find may upload pictures while
 * building, which changes the bound texture.
 */
#include "engine/render/gles/UiBatcher.h"

#include <algorithm>
#include <cmath>

#include <glm/common.hpp>

#include "engine/render/gles/ColorBytes.h"

namespace engine {

namespace {

// The comparison is negated so that a rectangle with a NaN edge counts as empty too.
bool IsEmpty(const UIRect& rect) {
    return !(rect.max.x > rect.min.x && rect.max.y > rect.min.y);
}

// The picture coordinates (0..1 across the whole picture) mapped onto its place in the atlas.
glm::vec4 ToAtlas(const AtlasRegion& region, const glm::vec4& uv) {
    const glm::vec2 origin{region.uv.x, region.uv.y};
    const glm::vec2 extent{region.uv.z - region.uv.x, region.uv.w - region.uv.y};
    return {origin.x + uv.x * extent.x, origin.y + uv.y * extent.y, origin.x + uv.z * extent.x,
            origin.y + uv.w * extent.y};
}

// Cuts a span into a border, a middle and a border, shrinking both borders alike when they
// would overlap.
std::array<float, 4> Split(float from, float to, float first, float last) {
    // From 0 to 10 with borders of 8 and 12, the shrink is 10 / 20 = 0.5 and the cuts fall at 0,
    // 4, 4 and 10, leaving an empty middle.
    first = std::max(first, 0.0f);
    last = std::max(last, 0.0f);
    const float length = to - from;
    if (first + last > length && first + last > 0.0f) {
        const float shrink = length / (first + last);
        first *= shrink;
        last *= shrink;
    }
    return {from, from + first, to - last, to};
}

}  // namespace

UiBatcher::UiBatcher(SpriteAtlas& atlas, GlErrorLog& errors) : atlas_(atlas), errors_(errors) {
    vertices_.reserve(4096);
    batches_.reserve(64);
}

void UiBatcher::Build(const DrawList& list, bool fontReady) {
    vertices_.clear();
    batches_.clear();
    // The pass after the last view is the overlay: with 2 views, canvases for views 0 and 1 go in
    // passes 0 and 1, and a canvas with view -1 or 5 goes in pass 2.
    const std::size_t overlay = list.views.size();
    // Canvases tied to a view are drawn right after it, the rest over everything; each group
    // keeps the list's order.
    for (std::size_t pass = 0; pass <= overlay; ++pass) {
        for (const CanvasLayer& canvas : list.canvases) {
            const bool ownView =
                canvas.view >= 0 && static_cast<std::size_t>(canvas.view) < overlay;
            if ((ownView ? static_cast<std::size_t>(canvas.view) : overlay) != pass) {
                continue;
            }
            if (canvas.first > list.ui.size() || canvas.count > list.ui.size() - canvas.first) {
                errors_.Once("canvas range",
                             "A canvas layer names UI elements past the end of the draw list: "
                             "its elements past the end are not drawn.");
            }
            // Both ends are clamped to the list, so a bad range still draws the elements it does
            // have.
            const std::size_t first = std::min(canvas.first, list.ui.size());
            const std::size_t last = first + std::min(canvas.count, list.ui.size() - first);
            for (std::size_t i = first; i < last; ++i) {
                AddElement(list.ui[i], pass, fontReady, list.fontAtlas.distanceField);
            }
        }
    }
}

void UiBatcher::AddElement(const UIElement& element, std::size_t pass, bool fontReady,
                           bool distanceField) {
    const UIRect& rect = element.rect;
    if (IsEmpty(rect) || element.color.a <= 0.0f) {
        return;
    }
    UIRect clip = element.clip;
    Quad quad;
    quad.pass = pass;
    quad.center = (rect.min + rect.max) * 0.5f;
    const glm::vec2 half = rect.size() * 0.5f;
    // The radius is limited to half the shorter side, beyond which opposite corners would overlap.
    // The last value is the radial fill, with 1 meaning whole.
    quad.shape = {half.x, half.y, std::clamp(element.cornerRadius, 0.0f, std::min(half.x, half.y)),
                  1.0f};
    quad.color = ToColorBytes(element.color);
    if (element.rotation != 0.0f) {
        quad.cosTurn = std::cos(element.rotation);
        quad.sinTurn = std::sin(element.rotation);
        quad.pivot = element.pivot;
    }
    const float amount = std::clamp(element.fillAmount, 0.0f, 1.0f);
    if (element.fill == FillMode::Horizontal) {
        // A horizontal fill only narrows the clip, so the picture is cut off rather than squeezed:
        // a rectangle from 100 to 300 filled to 0.25 is clipped at 150.
        clip.max.x = std::min(clip.max.x, rect.min.x + rect.size().x * amount);
    } else if (element.fill == FillMode::Radial) {
        if (amount <= 0.0f) {
            return;
        }
        quad.shape.w = amount;
    }
    if (IsEmpty(clip)) {
        return;
    }

    glm::vec4 uv = element.uv;
    const AtlasRegion* region = nullptr;
    if (element.kind == UIElement::Kind::Glyph) {
        if (fontReady) {
            quad.shade = distanceField ? UiShade::DistanceGlyph : UiShade::CoverageGlyph;
        } else {
            errors_.Once("no font atlas",
                         "Text is drawn with no font atlas in the draw list: its glyphs show as "
                         "placeholders.");
            quad.shade = UiShade::Placeholder;
        }
    } else if (element.sprite != nullptr) {
        // The pointer is into the atlas's map and is used before this call returns.
        region = &atlas_.Find(*element.sprite);
        if (region->page >= 0) {
            quad.shade = UiShade::Picture;
            quad.page = region->page;
            uv = ToAtlas(*region, element.uv);
        } else {
            quad.shade = UiShade::Placeholder;
        }
    }
    const bool sliced = element.slice != glm::vec4(0.0f);
    // Slicing needs the picture's pixel size, so only a picture with a valid region takes this
    // path; others are drawn as one quad.
    if (quad.shade == UiShade::Picture && sliced) {
        AddNineSlice(quad, element, *region, clip);
    } else {
        AddQuad(quad, rect, uv, clip);
    }
}

void UiBatcher::AddNineSlice(const Quad& quad, const UIElement& element, const AtlasRegion& region,
                             const UIRect& clip) {
    const glm::vec4& slice = element.slice;
    const float scale = std::max(element.sliceScale, 0.0f);
    const UIRect& rect = element.rect;
    const auto xs = Split(rect.min.x, rect.max.x, slice.x * scale, slice.z * scale);
    const auto ys = Split(rect.min.y, rect.max.y, slice.y * scale, slice.w * scale);
    // At least 1 in each direction, so the divisions below never divide by zero.
    const glm::vec2 size = glm::max(glm::vec2(region.size), glm::vec2(1.0f));
    const glm::vec4& part = element.uv;
    // Here the borders are fractions of the picture, without the slice scale: 12 pixels of a
    // picture 48 wide cut at 0.25. The scale changes how large a border is drawn, not which pixels
    // it shows.
    const auto us = Split(part.x, part.z, slice.x / size.x, slice.z / size.x);
    const auto vs = Split(part.y, part.w, slice.y / size.y, slice.w / size.y);
    for (std::size_t row = 0; row < 3; ++row) {
        for (std::size_t column = 0; column < 3; ++column) {
            const UIRect piece{{xs[column], ys[row]}, {xs[column + 1], ys[row + 1]}};
            if (IsEmpty(piece)) {
                continue;
            }
            const glm::vec4 pieceUv{us[column], vs[row], us[column + 1], vs[row + 1]};
            // The pieces share the element's centre and shape, so rounded corners and radial fill
            // apply to the whole element rather than to each piece.
            AddQuad(quad, piece, ToAtlas(region, pieceUv), clip);
        }
    }
}

void UiBatcher::AddQuad(const Quad& quad, const UIRect& rect, const glm::vec4& uv,
                        const UIRect& clip) {
    // Clipping happens before the turn, so the clip rectangle turns along with a rotated element.
    const glm::vec2 low = glm::max(rect.min, clip.min);
    const glm::vec2 high = glm::min(rect.max, clip.max);
    if (!(high.x > low.x && high.y > low.y)) {
        return;
    }
    const glm::vec2 size = rect.size();
    const glm::vec2 uvLow{uv.x, uv.y};
    const glm::vec2 uvSize{uv.z - uv.x, uv.w - uv.y};
    // Clipped corners get matching coordinates: with a rectangle from 0 to 100 and u from 0 to 1,
    // a left edge clipped to 25 gets u = 0.25.
    const auto uvAt = [&](glm::vec2 point) { return uvLow + (point - rect.min) / size * uvSize; };

    // The batch counts the quad only after the clip test, so each counted quad has its four
    // vertices.
    StartQuad(quad);
    // This corner order is the one QuadIndexBuffer's triangles expect.
    const glm::vec2 corners[4] = {low, {high.x, low.y}, {low.x, high.y}, high};
    for (const glm::vec2& corner : corners) {
        UiVertex& vertex = vertices_.emplace_back();
        const glm::vec2 arm = corner - quad.pivot;
        vertex.position = quad.pivot + glm::vec2(quad.cosTurn * arm.x - quad.sinTurn * arm.y,
                                                 quad.sinTurn * arm.x + quad.cosTurn * arm.y);
        vertex.uv = uvAt(corner);
        // The local position is taken before the turn, so it stays aligned with the half size in
        // `shape`.
        vertex.local = corner - quad.center;
        vertex.shape = quad.shape;
        vertex.color = quad.color;
        vertex.shade = {static_cast<std::uint8_t>(quad.shade), 0, 0, 0};
    }
}

void UiBatcher::StartQuad(const Quad& quad) {
    // A quad with a negative page needs no picture and can join any batch of its pass; a batch
    // without a page takes the first one it meets. Pages -1, 0, -1, 1 in one pass make two
    // batches, of three quads and one.
    const bool joins =
        !batches_.empty() && batches_.back().pass == quad.pass &&
        (quad.page < 0 || batches_.back().page < 0 || batches_.back().page == quad.page);
    if (!joins) {
        batches_.push_back({quadCount(), 0, quad.page, quad.pass});
    } else if (quad.page >= 0) {
        batches_.back().page = quad.page;
    }
    ++batches_.back().quadCount;
}

}  // namespace engine
