#pragma once

#include <span>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/text/Font.h"
#include "engine/text/TextAlignment.h"

namespace engine {

// Places the characters of a text in a rectangle of a given size, with a font at a font size:
// lines wrap at whitespace (a word longer than a line breaks where the line ends; spaces may
// hang past the end), "\n" starts a new line, kerning pulls pairs together, and the lines are
// aligned across and up and down. Everything is in the rectangle's own units from its
// lower-left corner, y up, so the same layout serves any screen it is drawn on.
//
// A font size that is no positive finite number lays everything out with no room at all, a
// width that is no number fits one character a line, and an endless width never wraps (and
// then aligns left). Building again reuses the storage, so a text of the same length lays out
// again without allocating.
class TextLayout {
public:
    // The room one character takes: from the pen to its advance across, the whole line up and
    // down. Whitespace and "\n" have one too. This is what hit testing looks at.
    struct Character {
        glm::vec2 min{0.0f};
        glm::vec2 max{0.0f};
        int line = 0;  // 0 is the top line
    };

    // One character to draw: its quad (the glyph's ink with the distance field's margin, see
    // GlyphAtlas::Margin) and the part of the font's atlas on it.
    struct Glyph {
        int character = 0;  // index into characters()
        glm::vec2 min{0.0f};
        glm::vec2 max{0.0f};
        glm::vec2 uvMin{0.0f};  // at min
        glm::vec2 uvMax{0.0f};  // at max
    };

    void Build(std::u32string_view text, const Font& font, float fontSize, glm::vec2 size,
               HorizontalAlignment horizontal = HorizontalAlignment::Left,
               VerticalAlignment vertical = VerticalAlignment::Top);

    std::span<const Character> characters() const { return characters_; }
    std::span<const Glyph> glyphs() const { return glyphs_; }
    int lineCount() const { return lineCount_; }
    float lineHeight() const { return lineHeight_; }
    // The line a character falls on, or -1 when there is no such character.
    int LineOf(int character) const;

    // The font size layout works with: `fontSize` itself when it is a positive finite number,
    // otherwise 0.
    static float UsableFontSize(float fontSize);

private:
    void BreakLines(std::u32string_view text, const Font& font, float fontSize, float width);
    void Align(HorizontalAlignment horizontal, VerticalAlignment vertical, glm::vec2 size);
    void PlaceGlyphs(std::u32string_view text, const Font& font, float fontSize);

    std::vector<Character> characters_;
    std::vector<Glyph> glyphs_;
    std::vector<float> lineWidths_;  // from the line's start to the end of its last visible ink
    int lineCount_ = 0;
    float lineHeight_ = 0.0f;
};

}  // namespace engine
