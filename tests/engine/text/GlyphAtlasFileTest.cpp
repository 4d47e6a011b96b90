/*
 * Checks the file that stores a drawn glyph atlas together with a fingerprint of the font it was
 * drawn from. The suite reads the installed font and draws its atlas once, and the tests share
 * both as the reference. They compare the bundled file with a newly written one, read a written
 * atlas back, feed the reader damaged files, and load the font through Resources with different
 * atlas files beside it. A refused atlas must cost only a warning, since the font then draws its
 * own.
 */
#include "engine/text/GlyphAtlasFile.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "TempFolder.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/resources/Resources.h"
#include "engine/text/TrueTypeFont.h"
#include "engine/text/TrueTypeFontLoader.h"

namespace engine {
namespace {

// Yields an empty string when the file cannot be opened, so callers have to tell that apart
// themselves.
std::string ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The stream closes on return, which flushes the bytes before anything reads the file back.
void WriteBytes(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// The version is compared too, so an atlas restored from a file has to report the same one as an
// atlas just drawn. A failed ASSERT leaves only this helper, and the calling test goes on.
void ExpectSameAtlas(const GlyphAtlas& actual, const GlyphAtlas& expected) {
    ASSERT_EQ(actual.width(), expected.width());
    ASSERT_EQ(actual.height(), expected.height());
    EXPECT_TRUE(actual.pixels() == expected.pixels());
    EXPECT_EQ(actual.version(), expected.version());
    EXPECT_EQ(actual.baseSize(), expected.baseSize());
    EXPECT_EQ(actual.spread(), expected.spread());
    EXPECT_EQ(actual.edgeValue(), expected.edgeValue());
    // The form with both ends also compares the lengths, so a missing or extra entry counts as a
    // difference.
    ASSERT_TRUE(std::equal(actual.codepoints().begin(), actual.codepoints().end(),
                           expected.codepoints().begin(), expected.codepoints().end()));
    const auto same = [](const AtlasGlyph& a, const AtlasGlyph& b) {
        return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height &&
               a.offset == b.offset;
    };
    EXPECT_TRUE(std::equal(actual.glyphs().begin(), actual.glyphs().end(),
                           expected.glyphs().begin(), expected.glyphs().end(), same));
    EXPECT_TRUE(same(actual.replacement(), expected.replacement()));
}

// The game's font as installed and as freshly drawn by the generator, read once for the file.
class GlyphAtlasFileTest : public ::testing::Test {
protected:
    // Runs once before the first test of the suite. The raw pointers own their objects until
    // TearDownTestSuite, and fresh_ stays null if the font cannot be made from the bytes.
    static void SetUpTestSuite() {
        fontBytes_ = new std::string(ReadBytes(HOOFSTRIDE_INSTALLED_FONT));
        Log log;
        log.SetEcho(false);
        fresh_ = TrueTypeFont::FromBytes("Quicksand-Regular", *fontBytes_, log).release();
    }
    static void TearDownTestSuite() {
        delete fresh_;
        delete fontBytes_;
    }
    // A failure here skips the test body, so freshAtlas() never dereferences a null fresh_.
    void SetUp() override {
        ASSERT_NE(fresh_, nullptr) << "run scripts/setup.sh (fonts-quicksand)";
    }

    static const std::string& font() { return *fontBytes_; }
    static const GlyphAtlas& freshAtlas() { return fresh_->atlas(); }

private:
    static std::string* fontBytes_;
    static TrueTypeFont* fresh_;
};

std::string* GlyphAtlasFileTest::fontBytes_ = nullptr;
TrueTypeFont* GlyphAtlasFileTest::fresh_ = nullptr;

// The build makes the atlas the game starts with; it must be exactly what the generator makes
// now from the installed font, or the game would draw other glyphs than a fresh start would.
TEST_F(GlyphAtlasFileTest, TheBundledAtlasIsWhatTheGeneratorMakesFromTheInstalledFont) {
    const std::filesystem::path bundled =
        Paths::BundleFolder() / "Fonts" / "Quicksand-Regular.atlas";
    const std::string file = ReadBytes(bundled);
    ASSERT_FALSE(file.empty()) << bundled << " is missing: the build makes it";
    // Compares whole files byte for byte, so Write has to give the same bytes for the same atlas
    // and font on every run.
    EXPECT_TRUE(file == GlyphAtlasFile::Write(freshAtlas(), font()))
        << "the bundled atlas is stale: build again";
    EXPECT_EQ(ReadBytes(Paths::BundleFolder() / "Fonts" / "Quicksand-Regular.ttf"), font());
}

TEST_F(GlyphAtlasFileTest, AnAtlasReadBackIsTheAtlasWritten) {
    const GlyphAtlasFile::Reading reading =
        GlyphAtlasFile::Read(GlyphAtlasFile::Write(freshAtlas(), font()), font());
    ASSERT_TRUE(reading.atlas.has_value()) << reading.problem;
    ExpectSameAtlas(*reading.atlas, freshAtlas());
    EXPECT_TRUE(reading.atlas->Contains(U'Q'));
    // A Cyrillic letter, outside the set the atlas was drawn for.
    EXPECT_FALSE(reading.atlas->Contains(0x0416));
}

TEST_F(GlyphAtlasFileTest, FilesThatAreCutBrokenOrForAnotherFontAreRefused) {
    const std::string good = GlyphAtlasFile::Write(freshAtlas(), font());
    // Where the fields lie: the tag, the fingerprint, the field, the size, the count, then the
    // box and the glyphs of seven numbers each.
    constexpr std::size_t kSpreadAt = 8 + 8 + 4;
    constexpr std::size_t kWidthAt = kSpreadAt + 8;
    constexpr std::size_t kCountAt = kWidthAt + 8;
    // The offsets come to 20 for the spread, 28 for the width, 36 for the count and 68 for the
    // first glyph; the 28 skipped here is the box of seven 4-byte numbers. They have to follow any
    // change to the file's layout, or the patches below hit other fields.
    constexpr std::size_t kGlyphsAt = kCountAt + 4 + 28;
    const auto patched = [&good](std::size_t at, std::uint32_t value) {
        std::string bytes = good;
        for (std::size_t i = 0; i < 4; ++i) {
            // Lowest byte first: 600 is 0x258 and becomes 58 02 00 00.
            bytes[at + i] = static_cast<char>((value >> (8 * i)) & 0xFFu);
        }
        return bytes;
    };
    const auto firstCodepoint = static_cast<std::uint32_t>(freshAtlas().codepoints()[0]);
    struct Case {
        const char* what;
        std::string file;
        std::string fontBytes;
    };
    // Each case damages one thing in an otherwise good file. The other font differs only in its
    // last byte, so its length gives nothing away. The cut at kCountAt + 2 falls inside the count,
    // and 0xFFFFFFFF reads as -1 in a signed 32-bit field. The last case writes at 68 + 28 = 96,
    // where the second glyph's codepoint lies.
    const std::vector<Case> cases = {
        {"empty", "", font()},
        {"another tag", "XX" + good.substr(2), font()},
        {"another font", good, font().substr(0, font().size() - 1) + "x"},
        {"cut in the header", good.substr(0, kCountAt + 2), font()},
        {"cut in the glyphs", good.substr(0, kGlyphsAt + 40), font()},
        {"one pixel short", good.substr(0, good.size() - 1), font()},
        {"a byte too many", good + "x", font()},
        {"a negative spread", patched(kSpreadAt, 0xFFFFFFFFu), font()},
        {"a huge width", patched(kWidthAt, 0x7FFFFFFFu), font()},
        {"more glyphs than it holds", patched(kCountAt, 100000), font()},
        {"a glyph outside the picture", patched(kGlyphsAt + 4, 600), font()},
        {"codepoints out of order",
         patched(kGlyphsAt + 28, firstCodepoint),  // the second glyph repeats the first
         font()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const GlyphAtlasFile::Reading reading = GlyphAtlasFile::Read(c.file, c.fontBytes);
        EXPECT_FALSE(reading.atlas.has_value());
        // A refusal has to give its reason as well.
        EXPECT_FALSE(reading.problem.empty());
    }
}

// Loading the font through Resources takes the atlas beside it only when it was made from that
// very file; otherwise the font draws its own and says so.
TEST_F(GlyphAtlasFileTest, TheFontTakesTheAtlasBesideItOnlyWhenItWasMadeFromIt) {
    // A valid atlas for this font whose first texel is marked, to tell it from a fresh one.
    std::vector<std::uint8_t> pixels = freshAtlas().pixels();
    // XOR with a nonzero value changes the texel whatever it was, so the marked atlas always
    // differs from the fresh one.
    pixels[0] = static_cast<std::uint8_t>(pixels[0] ^ 0x5A);
    GlyphAtlas marked(freshAtlas().field());
    // Only the pixels differ from the fresh atlas; the field, size, codepoints and boxes are the
    // same, so the marked atlas still suits this font.
    ASSERT_TRUE(marked.Restore(freshAtlas().width(), freshAtlas().height(), pixels,
                               {freshAtlas().codepoints().begin(), freshAtlas().codepoints().end()},
                               {freshAtlas().glyphs().begin(), freshAtlas().glyphs().end()},
                               freshAtlas().replacement()));

    struct Case {
        const char* what;
        std::string atlasFile;  // none: no file beside the font
        bool taken;
        bool warned;
    };
    const std::vector<Case> cases = {
        {"made from it", GlyphAtlasFile::Write(marked, font()), true, false},
        {"made from another font", GlyphAtlasFile::Write(marked, "another font"), false, true},
        {"broken", "HSATLAS1 and nothing more", false, true},
        {"none", "", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new folder, Log and Resources for each case, so no file or loaded font carries over to
        // the next.
        TempFolder bundle;
        std::filesystem::create_directories(bundle.path() / "Fonts");
        WriteBytes(bundle.path() / "Fonts" / "Quicksand-Regular.ttf", font());
        if (!c.atlasFile.empty()) {
            WriteBytes(bundle.path() / "Fonts" / "Quicksand-Regular.atlas", c.atlasFile);
        }
        // Declared before the log, whose handler refers to it, so it outlives that handler.
        std::vector<std::string> warnings;
        Log log;
        log.SetEcho(false);
        log.messageReceived.Add([&](const std::string& text, const std::string&, LogKind kind) {
            if (kind == LogKind::Warning) {
                warnings.push_back(text);
            }
        });
        Resources resources(bundle.path() / "no assets", log, bundle.path());
        const auto loaded = resources.Load<TrueTypeFont>("Fonts/Quicksand-Regular");
        ASSERT_NE(loaded, nullptr);
        // The marked texel shows which atlas was used: the one from the file, or one the font drew
        // itself.
        ExpectSameAtlas(loaded->atlas(), c.taken ? marked : freshAtlas());
        // Also fails on a needless warning: an atlas that is taken, or no atlas at all, has to
        // load silently.
        ASSERT_EQ(warnings.size(), c.warned ? 1u : 0u);
        if (c.warned) {
            EXPECT_NE(warnings[0].find("Quicksand-Regular"), std::string::npos) << warnings[0];
        }
    }
}

}  // namespace
}  // namespace engine
