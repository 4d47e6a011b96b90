#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/text/Font.h"
#include "engine/text/GlyphAtlas.h"

struct stbtt_fontinfo;

namespace engine {

// A TrueType font read with stb_truetype: real advances, kerning pairs (from the kerning or
// glyph-positioning tables) and vertical metrics, the em scaled to the font size. Its atlas is
// built once, when the font is read (or taken from a file made ahead of time), for
// PrebuiltCharacters(); any other codepoint keeps its
// real advance but draws as the replacement box, so nothing is drawn into the atlas while the
// game runs. Meant for the fonts the game ships, not for files from elsewhere.
class TrueTypeFont final : public Font {
public:
    // The font in `bytes` (a .ttf file); empty, with an error in the log, when it is no font
    // stb_truetype can read. `atlasFile`, when given, is the atlas made for it ahead of time
    // (GlyphAtlasFile); one made from another font file is refused with a warning, and the
    // atlas is then drawn here.
    static std::unique_ptr<TrueTypeFont> FromBytes(std::string name, std::string bytes, Log& log,
                                                   std::string_view atlasFile = {});

    // How the file of a font's prebuilt atlas ends, beside the font's own file.
    static constexpr std::string_view kAtlasExtension = ".atlas";

    // Printable ASCII, Latin-1 and the typographic marks texts tend to use (dashes, curly
    // quotes, the ellipsis, the bullet, the euro and trademark signs).
    static std::span<const char32_t> PrebuiltCharacters();

    ~TrueTypeFont() override;
    TrueTypeFont(const TrueTypeFont&) = delete;
    TrueTypeFont& operator=(const TrueTypeFont&) = delete;

    std::string_view name() const override { return name_; }
    float Advance(char32_t codepoint, float fontSize) const override;
    float Kerning(char32_t left, char32_t right, float fontSize) const override;
    float Ascent(float fontSize) const override { return ascent_ * fontSize; }
    float Descent(float fontSize) const override { return descent_ * fontSize; }
    float LineHeight(float fontSize) const override { return lineHeight_ * fontSize; }
    const GlyphAtlas& atlas() const override { return atlas_; }

    // Whether the font itself has a glyph for the codepoint (with ink, unless it is a space).
    bool HasGlyph(char32_t codepoint) const;

private:
    TrueTypeFont(std::string name, std::string bytes);
    bool Read(Log& log);
    bool BuildAtlas(Log& log);
    bool TakeAtlas(std::string_view atlasFile, Log& log);
    int GlyphIndex(char32_t codepoint) const;

    std::string name_;
    std::string bytes_;  // stb_truetype reads from these for as long as the font lives
    std::unique_ptr<stbtt_fontinfo> info_;
    float emPerUnit_ = 0.0f;
    // In ems.
    float ascent_ = 0.0f;
    float descent_ = 0.0f;
    float lineHeight_ = 0.0f;
    GlyphAtlas atlas_;
};

}  // namespace engine
