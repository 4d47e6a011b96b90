#pragma once

#include <string_view>

#include "engine/text/GlyphAtlas.h"

namespace engine {

// The font-metrics interface that text layout, link hit testing and drawing share. Every
// measure is for a font size (the em, in whatever units the caller lays out in) and scales
// with it. The atlas holds the glyphs to draw; see GlyphAtlas.
class Font {
public:
    virtual ~Font() = default;

    virtual std::string_view name() const = 0;

    // How far the pen moves past `codepoint`. A codepoint the font lacks moves it as far as
    // the replacement box it draws as.
    virtual float Advance(char32_t codepoint, float fontSize) const = 0;
    // What to add to the pen between `left` and `right` standing side by side (negative pulls
    // them closer, as in "AV").
    virtual float Kerning(char32_t left, char32_t right, float fontSize) const = 0;

    // How far the letters reach above and below the baseline (both positive), and the distance
    // from one baseline to the next; what the line height leaves over is the line gap.
    virtual float Ascent(float fontSize) const = 0;
    virtual float Descent(float fontSize) const = 0;
    virtual float LineHeight(float fontSize) const = 0;
    float LineGap(float fontSize) const {
        return LineHeight(fontSize) - Ascent(fontSize) - Descent(fontSize);
    }

    virtual const GlyphAtlas& atlas() const = 0;
};

}  // namespace engine
