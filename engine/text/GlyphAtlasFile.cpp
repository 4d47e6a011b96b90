/*
 * Turns an atlas into a string of bytes and back. Write and Read go through a small writer and
 * reader whose steps mirror each other; the fields carry no names, so both sides must keep the
 * same order and sizes. Read refuses in stages: the tag, the font's fingerprint, the header's
 * values, then the exact length, and only after that does it allocate. Whether the glyphs fit the
 * picture is left to GlyphAtlas::Restore.
 */
#include "engine/text/GlyphAtlasFile.h"

#include <cstddef>
#include <utility>
#include <vector>

#include "engine/core/Bits.h"

namespace engine {

namespace {

constexpr std::string_view kAtlasFileTag = "HSATLAS1";
// Codepoint, four texel numbers and two offsets.
constexpr std::size_t kAtlasGlyphRecord = 7 * 4;

// Appends to a string it does not own, which must outlive it. Write also appends to that string
// directly, so the order of calls on both is the order in the file.
class AtlasFileWriter {
public:
    explicit AtlasFileWriter(std::string& out) : out_(out) {}

    void U32(std::uint32_t value) {
        // Shifting gives the same bytes on every machine: 0x01020304 is written as 04 03 02 01.
        for (int shift = 0; shift < 32; shift += 8) {
            out_.push_back(static_cast<char>((value >> shift) & 0xFFu));
        }
    }
    void U64(std::uint64_t value) {
        U32(static_cast<std::uint32_t>(value));
        U32(static_cast<std::uint32_t>(value >> 32));
    }
    void I32(int value) { U32(static_cast<std::uint32_t>(value)); }
    void F32(float value) { U32(FloatBits(value)); }
    // These seven values of four bytes are what kAtlasGlyphRecord counts, and
    // AtlasFileReader::Glyph takes them back in this order. A change here needs both changed.
    void Glyph(char32_t codepoint, const AtlasGlyph& glyph) {
        U32(static_cast<std::uint32_t>(codepoint));
        I32(glyph.x);
        I32(glyph.y);
        I32(glyph.width);
        I32(glyph.height);
        F32(glyph.offset.x);
        F32(glyph.offset.y);
    }

private:
    std::string& out_;
};

// Reads from the front of a file; once anything is missing every further read gives 0 and
// failed() stays true.
class AtlasFileReader {
public:
    // Keeps a view, so the file's bytes must outlive the reader.
    explicit AtlasFileReader(std::string_view in) : in_(in) {}

    bool failed() const { return failed_; }
    std::size_t left() const { return in_.size(); }

    // Gives all the bytes asked for or none. With 3 bytes left, a request for 4 fails and so does
    // a later one for 1, which lets a caller read many fields and ask failed() once.
    std::string_view Bytes(std::size_t count) {
        if (failed_ || in_.size() < count) {
            failed_ = true;
            return {};
        }
        const std::string_view bytes = in_.substr(0, count);
        in_.remove_prefix(count);
        return bytes;
    }
    std::uint32_t U32() {
        const std::string_view bytes = Bytes(4);
        std::uint32_t value = 0;
        for (std::size_t i = 0; i < bytes.size(); ++i) {
            // Without the step through unsigned char, a byte such as 0xFF could be sign-extended
            // and set all the higher bits.
            value |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[i])) << (8 * i);
        }
        return value;
    }
    std::uint64_t U64() {
        // Read in a statement of its own, because the operands of | may be evaluated in either
        // order and the low half comes first in the file.
        const std::uint64_t low = U32();
        return low | (static_cast<std::uint64_t>(U32()) << 32);
    }
    int I32() { return static_cast<int>(U32()); }
    float F32() { return FloatFromBits(U32()); }
    AtlasGlyph Glyph(char32_t& codepoint) {
        codepoint = static_cast<char32_t>(U32());
        AtlasGlyph glyph;
        glyph.x = I32();
        glyph.y = I32();
        glyph.width = I32();
        glyph.height = I32();
        glyph.offset.x = F32();
        glyph.offset.y = F32();
        return glyph;
    }

private:
    std::string_view in_;
    bool failed_ = false;
};

GlyphAtlasFile::Reading RefusedAtlas(std::string problem) {
    return {std::nullopt, std::move(problem)};
}

}  // namespace

std::uint64_t GlyphAtlasFile::Fingerprint(std::string_view fontBytes) {
    return Fnv1a64(fontBytes);
}

std::string GlyphAtlasFile::Write(const GlyphAtlas& atlas, std::string_view fontBytes) {
    std::string out;
    // The fields before the box take 40 bytes, so 64 covers them; the + 1 is the box's record.
    out.reserve(64 + (atlas.glyphs().size() + 1) * kAtlasGlyphRecord + atlas.pixels().size());
    out.append(kAtlasFileTag);
    AtlasFileWriter writer(out);
    writer.U64(Fingerprint(fontBytes));
    const GlyphAtlas::DistanceField& field = atlas.field();
    writer.F32(field.baseSize);
    writer.I32(field.spread);
    writer.U32(field.edge);
    writer.I32(atlas.width());
    writer.I32(atlas.height());
    writer.U32(static_cast<std::uint32_t>(atlas.glyphs().size()));
    // The box is not included in the count just written; Read adds it again when it works out the
    // length.
    writer.Glyph(0, atlas.replacement());
    for (std::size_t i = 0; i < atlas.glyphs().size(); ++i) {
        writer.Glyph(atlas.codepoints()[i], atlas.glyphs()[i]);
    }
    out.append(reinterpret_cast<const char*>(atlas.pixels().data()), atlas.pixels().size());
    return out;
}

GlyphAtlasFile::Reading GlyphAtlasFile::Read(std::string_view file, std::string_view fontBytes) {
    AtlasFileReader reader(file);
    // A file shorter than the tag yields an empty view, which is refused here too.
    if (reader.Bytes(kAtlasFileTag.size()) != kAtlasFileTag) {
        return RefusedAtlas("it is no glyph atlas of this kind");
    }
    if (reader.U64() != Fingerprint(fontBytes)) {
        return RefusedAtlas("it was made from another font file");
    }
    GlyphAtlas::DistanceField field;
    field.baseSize = reader.F32();
    field.spread = reader.I32();
    // Kept at full width until it is checked, since 256 cut to a byte would pass as 0.
    const std::uint32_t edge = reader.U32();
    field.edge = static_cast<std::uint8_t>(edge);
    const int width = reader.I32();
    const int height = reader.I32();
    const std::uint32_t count = reader.U32();
    if (reader.failed()) {
        return RefusedAtlas("it is cut short");
    }
    // Written as a negation so that a base size that is NaN is refused too.
    if (!(field.baseSize > 0.0f) || field.spread < 0 || edge > 255) {
        return RefusedAtlas("its distance field makes no sense");
    }
    // Checked before anything is allocated for them.
    if (width <= 0 || height <= 0 ||
        reader.left() != (std::size_t{count} + 1) * kAtlasGlyphRecord +
                             static_cast<std::size_t>(width) * static_cast<std::size_t>(height)) {
        // A 64 x 64 picture with 2 glyphs needs exactly 3 * 28 + 4096 = 4180 bytes after the
        // header; one more or one fewer is refused. The count and sides used for allocation are
        // therefore backed by bytes that are present.
        return RefusedAtlas("its size does not match what it says it holds");
    }
    char32_t boxCodepoint = 0;
    const AtlasGlyph replacement = reader.Glyph(boxCodepoint);
    std::vector<char32_t> codepoints(count);
    std::vector<AtlasGlyph> glyphs(count);
    for (std::uint32_t i = 0; i < count; ++i) {
        glyphs[i] = reader.Glyph(codepoints[i]);
    }
    const std::string_view bytes =
        reader.Bytes(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    std::vector<std::uint8_t> pixels(bytes.begin(), bytes.end());
    Reading reading{GlyphAtlas(field), {}};
    // Restore runs only when all reads succeeded and the box has codepoint 0. It also checks the
    // order of the codepoints and each glyph's bounds.
    if (reader.failed() || boxCodepoint != 0 ||
        !reading.atlas->Restore(width, height, std::move(pixels), std::move(codepoints),
                                std::move(glyphs), replacement)) {
        return RefusedAtlas("its glyphs do not fit its picture");
    }
    return reading;
}

}  // namespace engine
