// titlemark: draws the game's name as its title mark, in Comfortaa Bold (Debian's
// fonts-comfortaa) in the theme's gold with a dark ink outline and a soft shadow:
//   UI/TitleMark.png  the word "Hoofstride", shown on the splash and the home screen;
//   AppMark.png       the mark's "H" on the theme's purple, a square the app and page icons are
//                     made from (tools/webicons, where it is kept: the game never shows it).
// Colours come from UI/Theme.json. Only the font is read from outside the repository.
//
//     titlemark [ASSETS_FOLDER [ICON_SQUARE_FILE [FONT_FILE]]]
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/platform/egl/FramePixels.h"
#include "engine/platform/egl/PngWriter.h"

#define STB_TRUETYPE_IMPLEMENTATION
#define STB_TRUETYPE_STATIC
#include <stb_truetype.h>

namespace {

// Used only when the third argument is absent.
constexpr const char* kDefaultFont = "/usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf";

// Straight colour with channels in 0..1, not multiplied by any alpha. Paint below holds the
// premultiplied form, so the two must not be mixed up.
struct Rgb {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
};

// One channel of coverage, 0..1, rows top-down.
struct Coverage {
    int width = 0;
    int height = 0;
    std::vector<float> value;

    Coverage(int w, int h) : width(w), height(h), value(static_cast<std::size_t>(w * h), 0.0f) {}
    // Reads outside the grid give zero coverage. Grow and Shadow rely on this to sample past the
    // borders without checks of their own.
    float At(int x, int y) const {
        if (x < 0 || y < 0 || x >= width || y >= height) {
            return 0.0f;
        }
        return value[static_cast<std::size_t>(y * width + x)];
    }
    // Unchecked, unlike At: the caller must keep x and y inside the grid.
    float& Ref(int x, int y) { return value[static_cast<std::size_t>(y * width + x)]; }
};

// Expects "#RRGGBB" and reads the digit pairs at positions 1, 3 and 5, so the first character is
// skipped without being looked at. "#FF8000" gives 1.0, 128/255 (about 0.502) and 0.0. A pair that
// does not start as a hex number makes std::stoi throw.
Rgb HexColour(const std::string& text) {
    const auto channel = [&](std::size_t at) {
        return static_cast<float>(std::stoi(text.substr(at, 2), nullptr, 16)) / 255.0f;
    };
    return {channel(1), channel(3), channel(5)};
}

// A file that cannot be opened yields an empty vector rather than an error, which main tests for.
std::vector<unsigned char> ReadBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The text's coverage at the given glyph height, with `pad` pixels of room on every side.
Coverage DrawText(const stbtt_fontinfo& font, std::string_view text, float pixelHeight, int pad) {
    // The pixel height spans the font's ascent to its descent, so a capital letter comes out
    // shorter than the number passed in.
    const float scale = stbtt_ScaleForPixelHeight(&font, pixelHeight);
    int ascent = 0;
    int descent = 0;
    int gap = 0;
    stbtt_GetFontVMetrics(&font, &ascent, &descent, &gap);
    // Where each glyph's pen position falls, with the pair kerning between neighbours.
    std::vector<float> pens;
    float pen = 0.0f;
    // Both limits start at zero, so the measured box always includes the first pen position; left
    // goes negative only when ink reaches to the left of it.
    int left = 0;
    int right = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Each byte is taken as one code point, so the text must be ASCII; a multi-byte UTF-8
        // character would be drawn as several glyphs. The unsigned cast keeps high bytes from
        // turning negative.
        const int code = static_cast<unsigned char>(text[i]);
        int advance = 0;
        int bearing = 0;
        stbtt_GetCodepointHMetrics(&font, code, &advance, &bearing);
        int x0 = 0;
        int y0 = 0;
        int x1 = 0;
        int y1 = 0;
        stbtt_GetCodepointBitmapBox(&font, code, scale, scale, &x0, &y0, &x1, &y1);
        // The boxes here are measured without the subpixel shift, so the pen is rounded outwards
        // to leave room for it: a pen at 10.4 counts as 10 for the left limit and 11 for the
        // right. The second loop writes through the unchecked Ref and depends on this.
        left = std::min(left, static_cast<int>(std::floor(pen)) + x0);
        right = std::max(right, static_cast<int>(std::ceil(pen)) + x1);
        pens.push_back(pen);
        pen += static_cast<float>(advance) * scale;
        if (i + 1 < text.size()) {
            pen += static_cast<float>(stbtt_GetCodepointKernAdvance(
                       &font, code, static_cast<unsigned char>(text[i + 1]))) *
                   scale;
        }
    }
    // Glyph boxes are measured from the baseline with y pointing down, so ink above it has a
    // negative y0. The baseline row therefore has to lie a full ascent below the top padding.
    const int baseline = pad + static_cast<int>(std::ceil(static_cast<float>(ascent) * scale));
    // The width follows the inked extent, but the height comes from the font's metrics, so it is
    // the same for any text at one size. The descent is negative in the font, hence the sign
    // change.
    Coverage out(
        right - left + 2 * pad,
        baseline + static_cast<int>(std::ceil(-static_cast<float>(descent) * scale)) + pad);
    for (std::size_t i = 0; i < text.size(); ++i) {
        const int code = static_cast<unsigned char>(text[i]);
        // The fraction of the pen position is rendered into the glyph and the whole part places
        // it: a pen at 10.4 draws with shift 0.4 from column 10. Rounding the pen instead would
        // make the letter spacing uneven.
        const float shift = pens[i] - std::floor(pens[i]);
        int x0 = 0;
        int y0 = 0;
        int x1 = 0;
        int y1 = 0;
        stbtt_GetCodepointBitmapBoxSubpixel(&font, code, scale, scale, shift, 0.0f, &x0, &y0, &x1,
                                            &y1);
        const int w = x1 - x0;
        const int h = y1 - y0;
        // A blank glyph such as a space has an empty box; its advance is already in the later
        // pens.
        if (w <= 0 || h <= 0) {
            continue;
        }
        std::vector<unsigned char> glyph(static_cast<std::size_t>(w * h));
        stbtt_MakeCodepointBitmapSubpixel(&font, glyph.data(), w, h, w, scale, scale, shift, 0.0f,
                                          code);
        // Subtracting left puts the leftmost extent at column pad. With left = -2 and pad = 24,
        // ink starting at -2 lands on 24 + 2 - 2 = 24.
        const int originX = pad - left + static_cast<int>(std::floor(pens[i])) + x0;
        const int originY = baseline + y0;
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                float& cell = out.Ref(originX + x, originY + y);
                // Neighbouring glyph boxes can overlap. Keeping the larger value stops the empty
                // corner of one box from erasing the letter before it, and keeps coverage within
                // 1.
                cell = std::max(cell, glyph[static_cast<std::size_t>(y * w + x)] / 255.0f);
            }
        }
    }
    return out;
}

// The shape grown by `radius` pixels, with a soft edge: the outline behind the letters.
Coverage Grow(const Coverage& shape, float radius) {
    // The result has the same size as the input, so growth past the border is cut off; callers
    // leave empty room around the letters.
    Coverage out(shape.width, shape.height);
    const int reach = static_cast<int>(std::ceil(radius)) + 1;
    for (int y = 0; y < shape.height; ++y) {
        for (int x = 0; x < shape.width; ++x) {
            float best = 0.0f;
            // Full coverage cannot be exceeded, so the remaining rows are skipped once it is
            // reached.
            for (int dy = -reach; dy <= reach && best < 1.0f; ++dy) {
                for (int dx = -reach; dx <= reach; ++dx) {
                    const float c = shape.At(x + dx, y + dy);
                    if (c <= 0.0f) {
                        continue;
                    }
                    const float distance = std::sqrt(static_cast<float>(dx * dx + dy * dy));
                    // Full strength up to radius - 0.5, then a one-pixel ramp to nothing. For a
                    // radius of 9, a distance of 8.5 gives 1, 9 gives 0.5 and 9.5 gives 0.
                    const float edge = std::clamp(radius + 0.5f - distance, 0.0f, 1.0f);
                    // The strongest single contribution wins; adding them up would swell the
                    // outline and lose the soft edge. Multiplying by c lets partly covered pixels
                    // at a letter's rim count only in part.
                    best = std::max(best, c * edge);
                }
            }
            out.Ref(x, y) = best;
        }
    }
    return out;
}

// A box blur, three passes (close to a Gaussian), moved down by `drop` pixels.
Coverage Shadow(const Coverage& shape, int blur, int drop) {
    Coverage out(shape.width, shape.height);
    for (int y = 0; y < shape.height; ++y) {
        for (int x = 0; x < shape.width; ++x) {
            // Reading from drop rows higher moves the shape down; the top rows read outside the
            // grid and become empty.
            out.Ref(x, y) = shape.At(x, y - drop);
        }
    }
    for (int pass = 0; pass < 3; ++pass) {
        // Blurring along x and then y equals a square box blur, but needs 2 * (2 * blur + 1) reads
        // per pixel instead of the square of that width.
        for (int axis = 0; axis < 2; ++axis) {
            // A separate target is needed because later pixels still read the unblurred values of
            // their neighbours.
            Coverage next(out.width, out.height);
            for (int y = 0; y < out.height; ++y) {
                for (int x = 0; x < out.width; ++x) {
                    float sum = 0.0f;
                    for (int k = -blur; k <= blur; ++k) {
                        sum += axis == 0 ? out.At(x + k, y) : out.At(x, y + k);
                    }
                    // The divisor stays fixed even at the border, where samples outside count as
                    // zero, so the shadow fades out there.
                    next.Ref(x, y) = sum / static_cast<float>(2 * blur + 1);
                }
            }
            out = std::move(next);
        }
    }
    return out;
}

struct Paint {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 0.0f;  // premultiplied
};

// Lays a straight colour with the given alpha on top of a premultiplied pixel. Alpha 0 leaves the
// pixel as it was and alpha 1 replaces it.
void Over(Paint& under, const Rgb& colour, float alpha) {
    under.r = colour.r * alpha + under.r * (1.0f - alpha);
    under.g = colour.g * alpha + under.g * (1.0f - alpha);
    under.b = colour.b * alpha + under.b * (1.0f - alpha);
    under.a = alpha + under.a * (1.0f - alpha);
}

// Does not clamp t; both callers do so first.
Rgb Mix(const Rgb& a, const Rgb& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

struct MarkColours {
    Rgb fillTop;
    Rgb fillBottom;
    Rgb outline;
};

// The mark over a background (transparent where `background` is null): shadow, outline, then
// the letters in a gold that lightens toward their top.
std::vector<Paint> Compose(const Coverage& letters, float outlineWidth, const MarkColours& colours,
                           const std::vector<Paint>* background) {
    // The shadow is cast by the grown outline, not by the bare letters, as otherwise the outline
    // would hide more of it.
    const Coverage outline = Grow(letters, outlineWidth);
    // Both sizes scale with the outline and are cut to whole pixels: a width of 9 gives blur 5 and
    // drop 7, a width of 16 gives blur 9 and drop 12.
    const Coverage shadow = Shadow(outline, std::max(2, static_cast<int>(outlineWidth * 0.6f)),
                                   static_cast<int>(outlineWidth * 0.8f));
    // Finds the first and last inked rows, so that the gradient spans the letters and not the
    // padding. With no ink at all top stays below bottom, and the minimum span of 1 avoids a
    // division by zero.
    int top = letters.height;
    int bottom = 0;
    for (int y = 0; y < letters.height; ++y) {
        for (int x = 0; x < letters.width; ++x) {
            if (letters.At(x, y) > 0.0f) {
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    }
    // A background is copied, not changed. It must have the same width and height as letters,
    // since both are indexed with the same row length.
    std::vector<Paint> out =
        background != nullptr ? *background : std::vector<Paint>(letters.value.size(), Paint{});
    const float span = static_cast<float>(std::max(bottom - top, 1));
    for (int y = 0; y < letters.height; ++y) {
        const float t = std::clamp(static_cast<float>(y - top) / span, 0.0f, 1.0f);
        const Rgb fill = Mix(colours.fillTop, colours.fillBottom, t);
        for (int x = 0; x < letters.width; ++x) {
            Paint& p = out[static_cast<std::size_t>(y * letters.width + x)];
            // The order matters: each layer covers the one before. The outline is also solid
            // beneath the letters, so their soft edges blend into ink and not into the shadow or
            // background.
            Over(p, {0.0f, 0.0f, 0.0f}, shadow.At(x, y) * 0.45f);
            Over(p, colours.outline, outline.At(x, y));
            Over(p, fill, letters.At(x, y));
        }
    }
    return out;
}

// Rows bottom-up, straight alpha, as the PNG writer takes a frame.
engine::FramePixels ToPicture(const std::vector<Paint>& paint, int width, int height) {
    engine::FramePixels picture;
    picture.width = width;
    picture.height = height;
    picture.rgba.resize(paint.size() * 4);
    const auto byte = [](float v) {
        return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
    };
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const Paint& p = paint[static_cast<std::size_t>(y * width + x)];
            // Row 0 of the paint goes to the last row of the picture, which turns top-down into
            // bottom-up.
            std::uint8_t* out =
                &picture.rgba[static_cast<std::size_t>(((height - 1 - y) * width + x) * 4)];
            // Dividing by alpha undoes the premultiplication. Fully transparent pixels divide by 1
            // instead, which avoids 0/0 and stores them as black.
            const float a = p.a > 0.0f ? p.a : 1.0f;
            out[0] = byte(p.r / a);
            out[1] = byte(p.g / a);
            out[2] = byte(p.b / a);
            out[3] = byte(p.a);
        }
    }
    return picture;
}

// Encodes in memory before opening the file, so a failed encode leaves an existing picture
// untouched. A missing folder is not created; the open fails and the result is false.
bool Write(const std::filesystem::path& file, const engine::FramePixels& picture, bool alpha) {
    std::vector<std::uint8_t> png;
    if (!engine::EncodePng(picture, alpha, png)) {
        return false;
    }
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    return static_cast<bool>(out);
}

// The icon's ground: the theme's purple, lighter toward the middle.
std::vector<Paint> IconGround(int size, const Rgb& edge, const Rgb& middle) {
    std::vector<Paint> ground(static_cast<std::size_t>(size * size));
    const float half = static_cast<float>(size) * 0.5f;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // Measured at pixel centres and scaled so that the sides lie at -1 and 1, which keeps
            // the gradient symmetric.
            const float dx = (static_cast<float>(x) + 0.5f - half) / half;
            const float dy = (static_cast<float>(y) + 0.5f - half) / half;
            // The edge colour is reached at 1.2 times the half size. The middle of a side is at
            // about 1 / 1.2 = 0.83 of the way, while the corners, at 1.41, are clamped to the full
            // edge colour.
            const float t = std::clamp(std::sqrt(dx * dx + dy * dy) / 1.2f, 0.0f, 1.0f);
            const Rgb c = Mix(middle, edge, t);
            ground[static_cast<std::size_t>(y * size + x)] = {c.r, c.g, c.b, 1.0f};
        }
    }
    return ground;
}

}  // namespace

int main(int argc, char** argv) {
    const std::filesystem::path assets =
        argc > 1 ? std::filesystem::path(argv[1])
                 : std::filesystem::path(HOOFSTRIDE_SOURCE_DIR) / "assets";
    const std::filesystem::path iconFile = argc > 2 ? std::filesystem::path(argv[2])
                                                    : std::filesystem::path(HOOFSTRIDE_SOURCE_DIR) /
                                                          "tools" / "webicons" / "AppMark.png";
    const std::filesystem::path fontFile = argc > 3 ? argv[3] : kDefaultFont;
    // The font info keeps pointing into these bytes, so they must stay alive and unchanged for as
    // long as text is drawn.
    const std::vector<unsigned char> fontBytes = ReadBytes(fontFile);
    stbtt_fontinfo font;
    // The empty test has to come first, because the calls after it read the data.
    if (fontBytes.empty() ||
        stbtt_InitFont(&font, fontBytes.data(), stbtt_GetFontOffsetForIndex(fontBytes.data(), 0)) ==
            0) {
        std::cerr << "titlemark: cannot read the font " << fontFile
                  << " (scripts/setup.sh installs fonts-comfortaa)\n";
        return 1;
    }
    std::ifstream themeFile(assets / "UI" / "Theme.json");
    // With exceptions turned off, a missing or malformed file gives a discarded value, which the
    // next test catches.
    const nlohmann::json theme = nlohmann::json::parse(themeFile, nullptr, false);
    if (theme.is_discarded() || !theme.contains("colors")) {
        std::cerr << "titlemark: cannot read " << (assets / "UI" / "Theme.json") << "\n";
        return 1;
    }
    // A name absent from the theme gives magenta instead of stopping the run.
    const auto colour = [&](const char* name) {
        return HexColour(theme["colors"].value(name, std::string("#FF00FF")));
    };
    const MarkColours colours{colour("light"), colour("gold"), colour("ink")};

    // The word: 150-pixel letters, as wide as the home screen's title box at its reference size.
    const Coverage word = DrawText(font, "Hoofstride", 150.0f, 24);
    const std::vector<Paint> title = Compose(word, 9.0f, colours, nullptr);
    // The icon: the "H" in the middle fifth of a 512 square, inside the round mask that phones
    // cut an icon to.
    constexpr int kIcon = 512;
    // No padding is needed here, since the larger square it is copied into provides the room for
    // outline and shadow.
    const Coverage letter = DrawText(font, "H", 300.0f, 0);
    Coverage centred(kIcon, kIcon);
    for (int y = 0; y < letter.height; ++y) {
        for (int x = 0; x < letter.width; ++x) {
            const int cx = x + (kIcon - letter.width) / 2;
            // Centres the whole line box, ascent to descent, and then lifts it by 6 pixels.
            const int cy = y + (kIcon - letter.height) / 2 - 6;
            if (cx >= 0 && cy >= 0 && cx < kIcon && cy < kIcon) {
                centred.Ref(cx, cy) = letter.At(x, y);
            }
        }
    }
    const std::vector<Paint> ground =
        IconGround(kIcon, colour("background"), colour("backgroundLight"));
    const std::vector<Paint> icon = Compose(centred, 16.0f, colours, &ground);

    // The title keeps its transparency and the icon is written without alpha. The icon is
    // attempted only after the title has been written, so a failure there leaves a new title
    // beside the old icon.
    if (!Write(assets / "UI" / "TitleMark.png", ToPicture(title, word.width, word.height), true) ||
        !Write(iconFile, ToPicture(icon, kIcon, kIcon), false)) {
        std::cerr << "titlemark: cannot write " << (assets / "UI" / "TitleMark.png") << " or "
                  << iconFile << "\n";
        return 1;
    }
    std::cout << "wrote UI/TitleMark.png (" << word.width << "x" << word.height << ") and "
              << iconFile.filename().string() << "\n";
    return 0;
}
