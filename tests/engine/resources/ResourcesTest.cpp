/*
 * Checks the loader against real files: a test writes bytes into a temporary folder, loads them by
 * a path without extension, and compares the returned pointer, the cache count and the captured
 * log lines. The fixture copies log messages into a list, so a silent null can be told from a
 * warned one. Getting the same pointer again, sometimes after the file was removed, shows that
 * nothing was read twice. Later tests build more loaders over the same folder, adding a bundle
 * folder or a shelf that outlives a single loader.
 */
#include "engine/resources/Resources.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/resources/ResourceShelf.h"
#include "tests/support/TempFolder.h"

namespace engine {

// A kind that Resources knows nothing about, added the way a later kind (audio clips) would be.
struct Note {
    std::string name;
    std::string text;
};

// Specialising the template is all that Load<Note> needs: the extension list names the files to
// look for, and Read turns the bytes into the object.
template <>
struct ResourceLoader<Note> {
    static constexpr std::array<std::string_view, 1> extensions{".note"};
    static std::shared_ptr<Note> Read(const ResourceFile& file, Log&) {
        return std::make_shared<Note>(Note{file.name, file.bytes});
    }
};

namespace {

using ::testing::HasSubstr;
using ::testing::IsEmpty;

// Most significant byte first, as PNG stores its integers: 256 becomes 00 00 01 00. The braces
// build the string from a character list, so zero bytes are kept and the length is four for every
// value.
std::string BigEndian(std::uint32_t value) {
    return {static_cast<char>(value >> 24), static_cast<char>(value >> 16),
            static_cast<char>(value >> 8), static_cast<char>(value)};
}

// The start of a PNG file: signature and header chunk (the CRC is not checked on load).
std::string PngHeader(std::uint32_t width, std::uint32_t height) {
    // The length 5 is needed because a plain C string would end at the first zero byte. Offsets
    // the tests rely on: signature 0 to 7, chunk length 8 to 11, tag 12 to 15, width 16 to 19,
    // height 20 to 23.
    return std::string("\x89PNG\r\n\x1a\n", 8) + BigEndian(13) + "IHDR" + BigEndian(width) +
           BigEndian(height) + std::string("\x08\x06\x00\x00\x00", 5) + BigEndian(0) +
           "rest of the picture";
}

struct LoggedLine {
    LogKind kind;
    std::string text;
};

class ResourcesTest : public ::testing::Test {
protected:
    ResourcesTest() {
        std::filesystem::create_directories(assets);
        log.SetEcho(false);
        log.messageReceived.Add([this](const std::string& text, const std::string&, LogKind kind) {
            lines.push_back({kind, text});
        });
    }
    void Write(const std::filesystem::path& relative, const std::string& bytes) {
        const auto file = root / relative;
        // An output stream does not create folders, so the parent comes first. Binary mode keeps
        // the line-end bytes of the PNG signature unchanged, and the temporary stream closes at
        // the end of its statement, so the bytes are written before a test loads them. An existing
        // file is replaced.
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << bytes;
    }

    // The text of a text resource, or a marker when it did not load.
    std::string TextOf(std::string_view path) {
        const auto asset = resources.LoadText(path);
        return asset ? asset->text : "<not loaded>";
    }

    // The order of these members matters: root is taken from temp, assets from root, and resources
    // from assets and log, and they are initialised from top to bottom.
    TempFolder temp;
    std::filesystem::path root = temp.path();
    std::filesystem::path assets = root / "assets";
    Log log;
    std::vector<LoggedLine> lines;
    Resources resources{assets, log};
};

TEST_F(ResourcesTest, SpriteLoadsItsSizeAndKeepsTheEncodedFile) {
    // Unequal sides catch a swap of width and height, and 256 catches a wrong byte order: read
    // backwards, 00 00 01 00 would be 65536.
    const std::string png = PngHeader(256, 128);
    Write("assets/Thumbnails/Arabesque.png", png);

    const auto sprite = resources.LoadSprite("Thumbnails/Arabesque");
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->name, "Arabesque");
    EXPECT_EQ(sprite->path, "Thumbnails/Arabesque");
    EXPECT_EQ(sprite->width, 256);
    EXPECT_EQ(sprite->height, 128);
    // The comparison includes the filler after the header, so the file must be kept whole and
    // still encoded.
    EXPECT_EQ(std::string(sprite->fileBytes.begin(), sprite->fileBytes.end()), png);
    EXPECT_THAT(lines, IsEmpty());
}

TEST_F(ResourcesTest, TextTriesItsExtensionsInOrder) {
    Write("assets/Legal/Privacy.md", "# privacy");
    Write("assets/tricks.json", "[]");
    // Two files fit the path "Both"; the .txt file must win over the .json one, although it is
    // written second.
    Write("assets/Both.json", "from json");
    Write("assets/Both.txt", "from txt");

    EXPECT_EQ(TextOf("Legal/Privacy"), "# privacy");
    EXPECT_EQ(TextOf("tricks"), "[]");
    const auto tricks = resources.LoadText("tricks");
    ASSERT_NE(tricks, nullptr);
    EXPECT_EQ(tricks->name, "tricks");
    EXPECT_EQ(TextOf("Both"), "from txt");
}

TEST_F(ResourcesTest, LoadsAreCachedPerKindAndPath) {
    Write("assets/Thumbnails/Arabesque.png", PngHeader(2, 2));
    Write("assets/Thumbnails/Arabesque.txt", "same path, other kind");

    const auto sprite = resources.LoadSprite("Thumbnails/Arabesque");
    // With the file gone, another read could only give null, so the equal pointer below must come
    // from the cache.
    std::filesystem::remove(assets / "Thumbnails" / "Arabesque.png");
    EXPECT_EQ(resources.LoadSprite("Thumbnails/Arabesque"), sprite) << "served from the cache";
    EXPECT_EQ(TextOf("Thumbnails/Arabesque"), "same path, other kind");
    // One sprite and one text under the same path: the kind is part of what identifies an entry.
    EXPECT_EQ(resources.CachedCount(), 2u);
}

TEST_F(ResourcesTest, MissingResourceIsEmptyAndWarnsOnlyWhenAsked) {
    EXPECT_EQ(resources.LoadSprite("ThumbnailsDisabled/Flaming_Hoop"), nullptr);
    EXPECT_EQ(resources.LoadText("nothing"), nullptr);
    EXPECT_THAT(lines, IsEmpty());

    EXPECT_EQ(resources.LoadSprite("ThumbnailsDisabled/Flaming_Hoop", Resources::IfMissing::Warn),
              nullptr);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].kind, LogKind::Warning);
    EXPECT_THAT(lines[0].text, HasSubstr("ThumbnailsDisabled/Flaming_Hoop"));
    // Failed lookups leave no entry behind, whether they warned or not.
    EXPECT_EQ(resources.CachedCount(), 0u);
}

TEST_F(ResourcesTest, PathsLeavingTheAssetsFolderAreRefused) {
    // This file exists, so a null result below comes from the path check and not from a missing
    // file. "Thumbnails/../../secret" goes one folder down and two up, which ends at the same
    // place as "../secret". A refusal warns even though the caller did not ask for warnings.
    Write("secret.txt", "outside the assets");
    const std::string absolute = (root / "secret").string();
    const std::string refused[] = {"../secret", "Thumbnails/../../secret", absolute, ""};
    for (const std::string& path : refused) {
        lines.clear();
        EXPECT_EQ(resources.LoadText(path), nullptr) << path;
        ASSERT_EQ(lines.size(), 1u) << path;
        EXPECT_EQ(lines[0].kind, LogKind::Warning) << path;
    }
}

TEST_F(ResourcesTest, FileThatIsNotAPictureIsEmptyWithAWarning) {
    const std::string png = PngHeader(4, 4);
    // Each entry spoils one thing. Twenty bytes end after the width, before the height; 0x80000000
    // is 2147483648, one above the largest signed 32-bit value; the last entry keeps the length
    // and everything from offset 16 on, and changes only the tag.
    const std::string broken[] = {
        "plain text, not a picture",
        png.substr(0, 20),          // cut inside the header
        PngHeader(0, 4),            // no pixels across
        PngHeader(4, 0x80000000u),  // taller than any picture can be
        "\x89PNG\r\n\x1a\n" + png.substr(8, 4) + "IDAT" + png.substr(16),  // header missing
    };
    for (const std::string& bytes : broken) {
        lines.clear();
        // The same path is reused in each round, so every failure has to be reported afresh.
        Write("assets/Broken.png", bytes);
        EXPECT_EQ(resources.LoadSprite("Broken"), nullptr);
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0].kind, LogKind::Warning);
        EXPECT_THAT(lines[0].text, HasSubstr("Broken"));
    }
}

TEST_F(ResourcesTest, UnloadDropsOnlyWhatNobodyHolds) {
    Write("assets/Held.txt", "held");
    Write("assets/Dropped.txt", "old text");
    const auto held = resources.LoadText("Held");
    auto dropped = resources.LoadText("Dropped");
    EXPECT_EQ(resources.UnloadUnusedAssets(), 0u) << "both are still held";

    // A weak pointer does not count as a holder, so it can show that the cache's reference was the
    // last one.
    const std::weak_ptr<TextAsset> watch = dropped;
    dropped.reset();
    EXPECT_EQ(resources.UnloadUnusedAssets(), 1u);
    EXPECT_TRUE(watch.expired());
    EXPECT_EQ(resources.CachedCount(), 1u);
    EXPECT_EQ(resources.LoadText("Held"), held);

    // A stale entry would still give "old text".
    Write("assets/Dropped.txt", "new text");
    EXPECT_EQ(TextOf("Dropped"), "new text") << "loaded again from disk";
}

TEST_F(ResourcesTest, FurtherKindsPlugInThroughTheirLoader) {
    Write("assets/Notes/First.note", "a note");
    const auto note = resources.Load<Note>("Notes/First");
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(note->name, "First");
    EXPECT_EQ(note->text, "a note");
    EXPECT_EQ(resources.Load<Note>("Notes/First"), note);
}

TEST_F(ResourcesTest, TheBundleFolderServesWhatTheAssetsDoNotHave) {
    Resources bundled{assets, log, root / "bundle"};
    Write("bundle/Fonts/Round.note", "from the bundle");
    Write("bundle/Both.note", "bundle copy");
    Write("assets/Both.note", "authored copy");

    const auto font = bundled.Load<Note>("Fonts/Round");
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(font->text, "from the bundle");
    const auto both = bundled.Load<Note>("Both");
    ASSERT_NE(both, nullptr);
    EXPECT_EQ(both->text, "authored copy");
    // The fixture's own loader covers the same assets but was given no bundle folder. This miss is
    // silent, which keeps the line count below at one.
    EXPECT_EQ(resources.Load<Note>("Fonts/Round"), nullptr) << "no bundle folder, no bundle";

    EXPECT_EQ(bundled.Load<Note>("Fonts/Missing", Resources::IfMissing::Warn), nullptr);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_THAT(lines[0].text, HasSubstr((root / "bundle").string()));
    // Seen from the assets folder this leads to an existing bundle file, yet climbing out of one
    // folder into the other is refused too.
    EXPECT_EQ(bundled.Load<Note>("../bundle/Fonts/Round"), nullptr) << "still inside the folders";
}

// Engines started one after another in a process, sharing a shelf.
TEST_F(ResourcesTest, AShelfServesLaterEnginesWhatAnEarlierOneLoaded) {
    auto shelf = std::make_shared<ResourceShelf>();
    Write("assets/Notes/First.note", "a note");
    std::shared_ptr<Note> first;
    {
        // The inner block ends this loader's life and its own cache with it; the shelf remains.
        Resources earlier{assets, log, {}, shelf};
        first = earlier.Load<Note>("Notes/First");
        ASSERT_NE(first, nullptr);
    }
    std::filesystem::remove(assets / "Notes" / "First.note");
    Resources later{assets, log, {}, shelf};
    EXPECT_EQ(later.Load<Note>("Notes/First"), first) << "not read again";
    // What the shelf supplies is also counted in the loader's own cache.
    EXPECT_EQ(later.CachedCount(), 1u);

    Resources unshelved{assets, log};
    EXPECT_EQ(unshelved.Load<Note>("Notes/First"), nullptr) << "an engine without one reads disk";
    Resources elsewhere{root / "other", log, {}, shelf};
    EXPECT_EQ(elsewhere.Load<Note>("Notes/First"), nullptr) << "other folders share nothing";
    EXPECT_EQ(later.LoadText("Notes/First"), nullptr) << "nor do other kinds";
    EXPECT_EQ(later.Load<Note>("../assets/Notes/First"), nullptr) << "unsafe paths stay refused";
}

TEST_F(ResourcesTest, WhatFailsToLoadIsNotShelvedAndIsReportedAgain) {
    auto shelf = std::make_shared<ResourceShelf>();
    Write("assets/Broken.png", "not a picture");
    for (int engine = 0; engine < 2; ++engine) {
        lines.clear();
        // Hides the fixture's loader, so each round starts with an empty cache and only the shelf
        // is carried over. Had a failure been shelved, the second round could log fewer than two
        // lines.
        Resources resources{assets, log, {}, shelf};
        EXPECT_EQ(resources.LoadSprite("Broken"), nullptr);
        EXPECT_EQ(resources.LoadSprite("Missing", Resources::IfMissing::Warn), nullptr);
        ASSERT_EQ(lines.size(), 2u) << "engine " << engine;
        EXPECT_THAT(lines[0].text, HasSubstr("not a readable PNG"));
        EXPECT_THAT(lines[1].text, HasSubstr("not found"));
    }
    EXPECT_EQ(shelf->size(), 0u);

    Write("assets/Broken.png", PngHeader(3, 5));
    Resources mended{assets, log, {}, shelf};
    const auto sprite = mended.LoadSprite("Broken");
    ASSERT_NE(sprite, nullptr) << "a mended file loads at the next start";
    EXPECT_EQ(sprite->width, 3);
}

TEST_F(ResourcesTest, UnloadWithAShelfDropsWhatOnlyTheCachesHold) {
    auto shelf = std::make_shared<ResourceShelf>();
    Write("assets/Held.txt", "held");
    Write("assets/Dropped.txt", "dropped");
    {
        Resources earlier{assets, log, {}, shelf};
        earlier.LoadText("Dropped");
    }
    Resources shelved{assets, log, {}, shelf};
    const auto held = shelved.LoadText("Held");
    // The result is discarded, leaving the cache and the shelf as the only holders. The shelf's
    // reference does not count as use, so this entry is unloaded while "Held" stays.
    shelved.LoadText("Dropped");
    EXPECT_EQ(shelved.CachedCount(), 2u);

    EXPECT_EQ(shelved.UnloadUnusedAssets(), 1u);
    EXPECT_EQ(shelved.CachedCount(), 1u);
    EXPECT_EQ(shelved.LoadText("Held"), held);
    EXPECT_EQ(shelf->size(), 2u) << "the shelf keeps its own for the next engine";
}

}  // namespace
}  // namespace engine
