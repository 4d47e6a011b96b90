/*
 * Checks the offscreen context on real frames: saving one as a PNG, failing to save, reading back
 * a multisampled frame and refusing an empty size. The drawing tests submit a small list through
 * the fixture's renderer and look at a few pixels well away from edges. Failures are judged by the
 * return value together with the lines caught from the log.
 */
#include "engine/platform/egl/OffscreenContext.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stb_image.h>

#include <fstream>
#include <iterator>
#include <vector>

#include "DrawListBuilders.h"
#include "GlesFixture.h"
#include "tests/support/TempFolder.h"

namespace engine::test {
namespace {

using ::testing::HasSubstr;
using ::testing::SizeIs;

// A file that cannot be opened gives an empty result, which then fails to decode in the caller.
std::vector<std::uint8_t> ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

using Offscreen = GlesFixture;

TEST_F(Offscreen, SavedPngHasTheTopOfTheFrameFirstAndNoAlpha) {
    DrawList list = ScreenList(size());
    // Red along the bottom of the frame, half-transparent green at the top.
    AddCanvas(list, {Quad(Rect(0, 0, 64, 8), Color::Red(), size()),
                     Quad(Rect(0, 56, 64, 64), {0.0f, 1.0f, 0.0f, 0.5f}, size())});
    renderer->Submit(list);
    TempFolder temp;
    // Nothing here makes the "shots" folder, so SavePng has to create it.
    const auto file = temp.path() / "shots" / "frame.png";
    ASSERT_TRUE(context->SavePng(file)) << Lines();

    const std::vector<std::uint8_t> bytes = ReadFile(file);
    int width = 0;
    int height = 0;
    int channels = 0;
    // The final 0 asks for the channels the file really has, so a count of 3 proves that no alpha
    // was saved.
    stbi_uc* pixels = stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &width,
                                            &height, &channels, 0);
    ASSERT_NE(pixels, nullptr);
    EXPECT_EQ(width, 64);
    EXPECT_EQ(height, 64);
    EXPECT_EQ(channels, 3);
    const auto at = [&](int x, int row) {  // row 0 is the first row of the file
        const stbi_uc* p = pixels + (row * width + x) * channels;
        return glm::ivec3(p[0], p[1], p[2]);
    };
    // Half green over black gives about 128. Row 2 falls in the top band and row 61 in the bottom
    // one, which proves the rows were flipped for the file.
    EXPECT_THAT(at(10, 2), NearColor(glm::ivec3(0, 128, 0), 2));
    EXPECT_THAT(at(10, 61), NearColor(glm::ivec3(255, 0, 0), 1));
    EXPECT_THAT(at(10, 32), NearColor(glm::ivec3(0, 0, 0), 1));
    stbi_image_free(pixels);
}

TEST_F(Offscreen, UnwritableFileFailsWithALine) {
    TempFolder temp;
    // A plain file stands where the path needs a folder, so neither the folder nor the picture can
    // be made.
    const auto blocker = temp.path() / "file";
    std::ofstream(blocker) << "in the way";
    EXPECT_FALSE(context->SavePng(blocker / "frame.png"));
    ASSERT_THAT(lines, SizeIs(1));
    EXPECT_THAT(lines[0], HasSubstr("frame.png"));
}

TEST_F(Offscreen, MultisampledFrameReadsBackResolved) {
    renderer.reset();  // its textures and buffers go while their context is current
    context.reset();
    // The last argument asks for four samples per pixel, so the frame must be resolved before it
    // can be read.
    context = OffscreenContext::Create({64, 64}, log, 4);
    ASSERT_NE(context, nullptr) << Lines();
    renderer = GlesRenderer::Create(log);
    ASSERT_NE(renderer, nullptr) << Lines();
    DrawList list = ScreenList(size());
    AddCanvas(list, {Quad(Rect(16, 16, 48, 48), {0.0f, 0.0f, 1.0f, 1.0f}, size())});
    Draw(list);
    EXPECT_THAT(Rgb(32, 32), NearColor(glm::ivec3(0, 0, 255), 1));
    EXPECT_THAT(Rgb(8, 8), NearColor(glm::ivec3(0, 0, 0), 1));
}

// Uses a log of its own instead of the fixture, so it also runs where no context can be made.
TEST(OffscreenContext, EmptySizeIsAClearErrorNotACrash) {
    Log log;
    log.SetEcho(false);
    std::vector<std::string> lines;
    log.messageReceived.Add(
        [&](const std::string& text, const std::string&, LogKind) { lines.push_back(text); });
    EXPECT_EQ(OffscreenContext::Create({0, 480}, log), nullptr);
    ASSERT_THAT(lines, SizeIs(1));
    // The message has to name the size that was refused.
    EXPECT_THAT(lines[0], HasSubstr("0x480"));
}

}  // namespace
}  // namespace engine::test
