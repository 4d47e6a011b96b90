#pragma once

#include <string_view>

#include "engine/text/Font.h"
#include "engine/text/GlyphAtlas.h"

namespace engine {

// Metrics without a font file: every codepoint is half the font size wide, lines are 1.2 font
// sizes apart, and nothing kerns. Layout with it is exact and the same on every machine, which
// is what headless runs and their tests want. It has no letter shapes: every visible character
// draws as a box.
class FixedPitchFont final : public Font {
public:
    static constexpr float kAdvancePerFontSize = 0.5f;
    static constexpr float kLineHeightPerFontSize = 1.2f;
    static constexpr float kAscentPerFontSize = 0.9f;

    FixedPitchFont();

    std::string_view name() const override { return "fixed pitch"; }
    float Advance(char32_t, float fontSize) const override {
        return fontSize * kAdvancePerFontSize;
    }
    float Kerning(char32_t, char32_t, float) const override { return 0.0f; }
    float Ascent(float fontSize) const override { return fontSize * kAscentPerFontSize; }
    float Descent(float fontSize) const override { return LineHeight(fontSize) - Ascent(fontSize); }
    float LineHeight(float fontSize) const override { return fontSize * kLineHeightPerFontSize; }
    const GlyphAtlas& atlas() const override { return atlas_; }

private:
    GlyphAtlas atlas_;
};

}  // namespace engine
