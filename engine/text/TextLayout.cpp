/*
 * Lays text out in three passes that must run in this order, as Build does. BreakLines gives each
 * character a line and a place across, and records each line's width; Align uses those widths to
 * shift the characters and sets their heights; PlaceGlyphs then reads the finished boxes to
 * position the quads. characters_ has one entry per character of the text, while glyphs_ has
 * entries only for those with something to draw.
 */
#include "engine/text/TextLayout.h"

#include <cmath>
#include <cstddef>

#include "engine/text/Whitespace.h"

namespace engine {

namespace {

// The width of a word standing alone: its advances and the kerning between its letters.
float WordWidth(std::u32string_view word, const Font& font, float fontSize) {
    // Kerning against whatever stands before the word is left out; BreakLines adds it, since it
    // depends on the line.
    float width = 0.0f;
    for (std::size_t i = 0; i < word.size(); ++i) {
        if (i > 0) {
            width += font.Kerning(word[i - 1], word[i], fontSize);
        }
        width += font.Advance(word[i], fontSize);
    }
    return width;
}

}  // namespace

float TextLayout::UsableFontSize(float fontSize) {
    return std::isfinite(fontSize) && fontSize > 0.0f ? fontSize : 0.0f;
}

void TextLayout::Build(std::u32string_view text, const Font& font, float fontSize, glm::vec2 size,
                       HorizontalAlignment horizontal, VerticalAlignment vertical) {
    const float usable = UsableFontSize(fontSize);
    lineHeight_ = font.LineHeight(usable);
    characters_.resize(text.size());
    glyphs_.clear();
    // Comparisons with NaN are false, so a NaN width would never wrap; 0 makes every character
    // after a line's first overflow instead. Align still gets the original size and does not shift
    // across for it.
    BreakLines(text, font, usable, std::isnan(size.x) ? 0.0f : size.x);
    Align(horizontal, vertical, size);
    PlaceGlyphs(text, font, usable);
}

// Gives every character its line and its place across, from the line's start.
void TextLayout::BreakLines(std::u32string_view text, const Font& font, float fontSize,
                            float width) {
    lineWidths_.assign(1, 0.0f);
    int line = 0;
    float pen = 0.0f;
    bool lineStarted = false;  // whether `previous` stands on this line, to kern against
    char32_t previous = 0;
    auto newLine = [&] {
        ++line;
        pen = 0.0f;
        lineStarted = false;
        lineWidths_.push_back(0.0f);
    };
    auto kerning = [&](char32_t next) {
        return lineStarted ? font.Kerning(previous, next, fontSize) : 0.0f;
    };
    // Expects any kerning to be in `pen` already. The heights stay 0 until Align sets them.
    auto place = [&](std::size_t i, float advance) {
        characters_[i] = Character{{pen, 0.0f}, {pen + advance, 0.0f}, line};
        pen += advance;
        previous = text[i];
        lineStarted = true;
    };

    std::size_t i = 0;
    while (i < text.size()) {
        const char32_t c = text[i];
        if (c == U'\n') {
            // Placed before the break, so "\n" belongs to the line it ends.
            place(i, font.Advance(c, fontSize));
            newLine();
            ++i;
            continue;
        }
        if (IsWhitespace(c)) {
            pen += kerning(c);
            // lineWidths_ is not updated here, so spaces at a line's end do not count when it is
            // aligned; spaces between words do, through the next letter's `pen`.
            place(i, font.Advance(c, fontSize));  // a space may hang past the line's end
            ++i;
            continue;
        }
        std::size_t end = i;
        while (end < text.size() && !IsWhitespace(text[end])) {
            ++end;
        }
        const float word = kerning(c) + WordWidth(text.substr(i, end - i), font, fontSize);
        // With a width of 10 and advances of 4 without kerning, "a bb" has the pen at 8 before
        // "bb"; 8 + 8 is too wide, so "bb" moves down. At the start of a line the word stays, as a
        // break would only leave an empty line.
        if (pen > 0.0f && pen + word > width) {
            newLine();
        }
        for (; i < end; ++i) {
            const float advance = font.Advance(text[i], fontSize);
            float kern = kerning(text[i]);
            // Needing pen > 0 leaves at least one character on each line, even at width 0. With a
            // width of 10 and advances of 4, "abc" breaks before "c", as 8 + 4 passes 10.
            if (pen > 0.0f && pen + kern + advance > width) {
                newLine();  // a word longer than a line breaks where the line ends
                kern = 0.0f;
            }
            pen += kern;
            place(i, advance);
            lineWidths_[static_cast<std::size_t>(line)] = pen;
        }
    }
    // Counts up to the last character's line: "a\nb" has two lines, "a\n" has one and an empty
    // text has none.
    lineCount_ = characters_.empty() ? 0 : characters_.back().line + 1;
}

// Moves each line across by its alignment and gives every character its line's height.
void TextLayout::Align(HorizontalAlignment horizontal, VerticalAlignment vertical, glm::vec2 size) {
    const float total = static_cast<float>(lineCount_) * lineHeight_;
    float top = size.y;
    if (std::isfinite(size.y)) {
        if (vertical == VerticalAlignment::Middle) {
            // A height of 100 and lines totalling 40 give a top of 70, leaving 30 above and below.
            // Text taller than the rectangle sticks out equally at both ends.
            top = size.y - (size.y - total) * 0.5f;
        } else if (vertical == VerticalAlignment::Bottom) {
            top = total;
        }
    }
    for (Character& character : characters_) {
        float shift = 0.0f;
        // An endless width would give an endless shift, so such lines stay at the left.
        if (std::isfinite(size.x)) {
            const float width = lineWidths_[static_cast<std::size_t>(character.line)];
            if (horizontal == HorizontalAlignment::Center) {
                shift = (size.x - width) * 0.5f;
            } else if (horizontal == HorizontalAlignment::Right) {
                shift = size.x - width;
            }
        }
        character.min.x += shift;
        character.max.x += shift;
        const float lineTop = top - static_cast<float>(character.line) * lineHeight_;
        character.min.y = lineTop - lineHeight_;
        character.max.y = lineTop;
    }
}

// Puts each visible character's glyph on its line's baseline, the ascent and descent centred
// in the line.
void TextLayout::PlaceGlyphs(std::u32string_view text, const Font& font, float fontSize) {
    const GlyphAtlas& atlas = font.atlas();
    const float ascent = font.Ascent(fontSize);
    // The distance from the line's top down to the baseline: a line height of 24, an ascent of 15
    // and a descent of 5 leave 4 spare, half of it above, so 2 + 15 = 17.
    const float aboveBaseline = (lineHeight_ - ascent - font.Descent(fontSize)) * 0.5f + ascent;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (IsWhitespace(text[i])) {
            continue;
        }
        const GlyphPlacement placement = atlas.Place(text[i], fontSize);
        if (placement.empty()) {
            continue;
        }
        const Character& character = characters_[i];
        const glm::vec2 pen{character.min.x, character.max.y - aboveBaseline};
        const glm::vec2 min = pen + placement.offset;
        // Skipped characters make the indices of glyphs_ and characters_ differ, so each glyph
        // carries its character's index.
        glyphs_.push_back(Glyph{static_cast<int>(i), min, min + placement.size, placement.uvMin,
                                placement.uvMax});
    }
}

int TextLayout::LineOf(int character) const {
    if (character < 0 || character >= static_cast<int>(characters_.size())) {
        return -1;
    }
    return characters_[static_cast<std::size_t>(character)].line;
}

}  // namespace engine
