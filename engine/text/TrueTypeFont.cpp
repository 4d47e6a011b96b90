#include "engine/text/TrueTypeFont.h"

#include <stb_rect_pack.h>  // before stb_truetype, which otherwise declares stand-ins for it
#include <stb_truetype.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/text/DistanceTransform.h"
#include "engine/text/GlyphAtlasFile.h"
#include "engine/text/GlyphBitmap.h"

namespace engine {

namespace {

// The box for codepoints the font cannot show, in ems.
constexpr glm::vec2 kReplacementSize{0.45f, 0.7f};
constexpr float kReplacementLeft = 0.075f;
constexpr float kReplacementStroke = 0.06f;
constexpr float kReplacementAdvance = 0.6f;
// How much finer than the field the coverage is drawn; even, so four cells meet at a pixel centre.
constexpr int kOversample = 4;

constexpr std::array<char32_t, 10> kTypographicMarks = {
    0x2013, 0x2014,                  // en and em dash
    0x2018, 0x2019, 0x201C, 0x201D,  // curly quotes
    0x2022, 0x2026,                  // bullet, ellipsis
    0x20AC, 0x2122,                  // euro, trademark
};

constexpr std::size_t kPrintableAscii = 0x7E - 0x20 + 1;
constexpr std::size_t kPrintableLatin1 = 0xFF - 0xA0 + 1;

constexpr auto MakePrebuiltCharacters() {
    std::array<char32_t, kPrintableAscii + kPrintableLatin1 + kTypographicMarks.size()> all{};
    std::size_t at = 0;
    for (char32_t c = 0x20; c <= 0x7E; ++c) {
        all[at++] = c;
    }
    for (char32_t c = 0xA0; c <= 0xFF; ++c) {
        all[at++] = c;
    }
    for (const char32_t c : kTypographicMarks) {
        all[at++] = c;
    }
    return all;
}

constexpr auto kPrebuiltCharacters = MakePrebuiltCharacters();

// Codepoints whose glyph rightly has no ink: the spaces.
bool IsBlank(char32_t c) {
    return c == U' ' || c == U'\t' || c == 0xA0 || (c >= 0x2000 && c <= 0x200B) || c == 0x202F ||
           c == 0x205F || c == 0x3000;
}

std::uint32_t ReadBigEndian(std::string_view bytes, std::size_t at, int length) {
    std::uint32_t value = 0;
    for (int i = 0; i < length; ++i) {
        value = (value << 8) | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
    }
    return value;
}

// Whether every table the font's directory lists lies inside the file. stb_truetype trusts
// those offsets, so a cut-off file would have it read past the end.
bool TablesLieInside(std::string_view bytes) {
    constexpr std::size_t kDirectory = 12;
    constexpr std::size_t kRecord = 16;
    if (bytes.size() < kDirectory) {
        return false;
    }
    const std::size_t tables = ReadBigEndian(bytes, 4, 2);
    if (bytes.size() < kDirectory + tables * kRecord) {
        return false;
    }
    for (std::size_t i = 0; i < tables; ++i) {
        const std::size_t record = kDirectory + i * kRecord;
        const std::uint64_t offset = ReadBigEndian(bytes, record + 8, 4);
        const std::uint64_t length = ReadBigEndian(bytes, record + 12, 4);
        if (offset + length > bytes.size()) {
            return false;
        }
    }
    return true;
}

// The glyph's distance field: its coverage drawn kOversample times finer, the exact distances
// of those cells to the outline, and at each field pixel the mean of the four cells around its
// centre. Far cheaper than measuring against every curve of the outline from every pixel, and
// within a few hundredths of a pixel of it. The box, padding and byte scale are those of
// stbtt_GetGlyphSDF: `spread` pixels around the glyph's bitmap box, `edge` on the outline,
// `perPixel` more per pixel inside and less outside.
void DrawDistanceField(const stbtt_fontinfo& info, int index, float scale,
                       const GlyphAtlas::DistanceField& field, float perPixel,
                       DistanceTransform& transform, GlyphBitmap& glyph) {
    int x0 = 0;
    int y0 = 0;
    int x1 = 0;
    int y1 = 0;
    stbtt_GetGlyphBitmapBoxSubpixel(&info, index, scale, scale, 0.0f, 0.0f, &x0, &y0, &x1, &y1);
    if (x0 == x1 || y0 == y1) {
        return;
    }
    const int left = x0 - field.spread;
    const int top = y0 - field.spread;
    const int width = x1 - x0 + 2 * field.spread;
    const int height = y1 - y0 + 2 * field.spread;

    const float fineScale = scale * static_cast<float>(kOversample);
    int fineX0 = 0;
    int fineY0 = 0;
    int fineX1 = 0;
    int fineY1 = 0;
    stbtt_GetGlyphBitmapBoxSubpixel(&info, index, fineScale, fineScale, 0.0f, 0.0f, &fineX0,
                                    &fineY0, &fineX1, &fineY1);
    const int fineWidth = width * kOversample;
    const int fineHeight = height * kOversample;
    // The fine box lies within the coarse one; the padding absorbs any rounding either way.
    const int shiftX = std::clamp(fineX0 - left * kOversample, 0, fineWidth);
    const int shiftY = std::clamp(fineY0 - top * kOversample, 0, fineHeight);
    std::vector<std::uint8_t> coverage(static_cast<std::size_t>(fineWidth) *
                                       static_cast<std::size_t>(fineHeight));
    stbtt_MakeGlyphBitmapSubpixel(
        &info, coverage.data() + static_cast<std::ptrdiff_t>(shiftY) * fineWidth + shiftX,
        fineWidth - shiftX, fineHeight - shiftY, fineWidth, fineScale, fineScale, 0.0f, 0.0f,
        index);
    const std::vector<float>& distances = transform.Compute(coverage, fineWidth, fineHeight);

    glyph.width = width;
    glyph.height = height;
    // stb_truetype gives the top-left corner from the pen, y down.
    glyph.offset = {static_cast<float>(left), -static_cast<float>(top + height)};
    glyph.pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    constexpr int kCentre = kOversample / 2;
    const float perFineCell = 0.25f / static_cast<float>(kOversample);  // mean of four, in pixels
    for (int y = 0; y < height; ++y) {
        const std::size_t row = static_cast<std::size_t>(y * kOversample + kCentre - 1) *
                                static_cast<std::size_t>(fineWidth);
        for (int x = 0; x < width; ++x) {
            const std::size_t cell = row + static_cast<std::size_t>(x * kOversample + kCentre - 1);
            const std::size_t below = cell + static_cast<std::size_t>(fineWidth);
            const float distance =
                (distances[cell] + distances[cell + 1] + distances[below] + distances[below + 1]) *
                perFineCell;
            // Truncated like stb_truetype; a field without ink or without clear cells is all
            // infinities of one sign, which the clamp turns into 0 or 255.
            const float value =
                std::clamp(static_cast<float>(field.edge) + distance * perPixel, 0.0f, 255.0f);
            glyph.pixels[static_cast<std::size_t>(y * width + x)] =
                static_cast<std::uint8_t>(value);
        }
    }
}

}  // namespace

std::span<const char32_t> TrueTypeFont::PrebuiltCharacters() {
    return kPrebuiltCharacters;
}

TrueTypeFont::TrueTypeFont(std::string name, std::string bytes)
    : name_(std::move(name)), bytes_(std::move(bytes)), info_(std::make_unique<stbtt_fontinfo>()) {}

TrueTypeFont::~TrueTypeFont() = default;

std::unique_ptr<TrueTypeFont> TrueTypeFont::FromBytes(std::string name, std::string bytes, Log& log,
                                                      std::string_view atlasFile) {
    std::unique_ptr<TrueTypeFont> font(new TrueTypeFont(std::move(name), std::move(bytes)));
    if (!font->Read(log)) {
        return nullptr;
    }
    if (!font->TakeAtlas(atlasFile, log) && !font->BuildAtlas(log)) {
        return nullptr;
    }
    return font;
}

bool TrueTypeFont::TakeAtlas(std::string_view atlasFile, Log& log) {
    if (atlasFile.empty()) {
        return false;
    }
    GlyphAtlasFile::Reading reading = GlyphAtlasFile::Read(atlasFile, bytes_);
    if (!reading.atlas) {
        log.Warning("The glyph atlas made for the font \"" + name_ + "\" is not used (" +
                    reading.problem + "); its glyphs are drawn now instead.");
        return false;
    }
    atlas_ = std::move(*reading.atlas);
    return true;
}

bool TrueTypeFont::Read(Log& log) {
    const auto* data = reinterpret_cast<const unsigned char*>(bytes_.data());
    // One font per file: a collection's offset would point at a second directory.
    const int offset = TablesLieInside(bytes_) ? stbtt_GetFontOffsetForIndex(data, 0) : -1;
    if (offset != 0 || stbtt_InitFont(info_.get(), data, offset) == 0) {
        log.Error("The font \"" + name_ + "\" is not a TrueType font that can be read.");
        return false;
    }
    emPerUnit_ = stbtt_ScaleForMappingEmToPixels(info_.get(), 1.0f);
    int ascent = 0;
    int descent = 0;
    int lineGap = 0;
    stbtt_GetFontVMetrics(info_.get(), &ascent, &descent, &lineGap);
    ascent_ = static_cast<float>(ascent) * emPerUnit_;
    descent_ = static_cast<float>(-descent) * emPerUnit_;
    lineHeight_ = static_cast<float>(ascent - descent + lineGap) * emPerUnit_;
    if (!(emPerUnit_ > 0.0f) || !(lineHeight_ > 0.0f)) {
        log.Error("The font \"" + name_ + "\" has no usable size or line height.");
        return false;
    }
    return true;
}

bool TrueTypeFont::BuildAtlas(Log& log) {
    const GlyphAtlas::DistanceField field;
    const float scale = emPerUnit_ * field.baseSize;
    const float perPixel =
        static_cast<float>(field.edge) / static_cast<float>(std::max(field.spread, 1));
    std::vector<GlyphBitmap> glyphs;
    DistanceTransform transform;
    for (const char32_t codepoint : PrebuiltCharacters()) {
        const int index = GlyphIndex(codepoint);
        if (index == 0) {
            continue;  // the font lacks it: the replacement box stands in
        }
        GlyphBitmap& glyph = glyphs.emplace_back();
        glyph.codepoint = codepoint;
        if (stbtt_IsGlyphEmpty(info_.get(), index)) {
            continue;
        }
        DrawDistanceField(*info_, index, scale, field, perPixel, transform, glyph);
    }
    atlas_ = GlyphAtlas(field);
    if (!atlas_.Build(glyphs, GlyphAtlas::ReplacementBox(field, kReplacementSize, kReplacementLeft,
                                                         kReplacementStroke))) {
        log.Error("The glyphs of the font \"" + name_ + "\" do not fit one atlas.");
        return false;
    }
    return true;
}

// The font's glyph for a codepoint, or 0 when it has none. A glyph without ink counts as none
// unless the codepoint is a space: fonts have been known to leave a letter empty.
int TrueTypeFont::GlyphIndex(char32_t codepoint) const {
    const int index = stbtt_FindGlyphIndex(info_.get(), static_cast<int>(codepoint));
    if (index != 0 && !IsBlank(codepoint) && stbtt_IsGlyphEmpty(info_.get(), index)) {
        return 0;
    }
    return index;
}

bool TrueTypeFont::HasGlyph(char32_t codepoint) const {
    return GlyphIndex(codepoint) != 0;
}

float TrueTypeFont::Advance(char32_t codepoint, float fontSize) const {
    if (codepoint == U'\n' || codepoint == U'\r') {
        return 0.0f;
    }
    int index = GlyphIndex(codepoint);
    if (index == 0 && codepoint == U'\t') {
        index = GlyphIndex(U' ');
    }
    if (index == 0) {
        return kReplacementAdvance * fontSize;
    }
    int advance = 0;
    int bearing = 0;
    stbtt_GetGlyphHMetrics(info_.get(), index, &advance, &bearing);
    return static_cast<float>(advance) * emPerUnit_ * fontSize;
}

float TrueTypeFont::Kerning(char32_t left, char32_t right, float fontSize) const {
    const int first = GlyphIndex(left);
    const int second = GlyphIndex(right);
    if (first == 0 || second == 0) {
        return 0.0f;
    }
    return static_cast<float>(stbtt_GetGlyphKernAdvance(info_.get(), first, second)) * emPerUnit_ *
           fontSize;
}

}  // namespace engine
