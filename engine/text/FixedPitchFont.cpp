#include "engine/text/FixedPitchFont.h"

namespace engine {

namespace {
// The box every visible character draws as: inside its cell, on the baseline.
constexpr glm::vec2 kBoxSize{0.4f, 0.7f};
constexpr float kBoxLeft = 0.05f;
constexpr float kBoxStroke = 0.08f;
}  // namespace

FixedPitchFont::FixedPitchFont() {
    const GlyphAtlas::DistanceField field;
    atlas_ = GlyphAtlas(field);
    atlas_.Build({}, GlyphAtlas::ReplacementBox(field, kBoxSize, kBoxLeft, kBoxStroke));
}

}  // namespace engine
