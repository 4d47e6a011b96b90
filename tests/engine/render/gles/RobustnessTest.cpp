/*
 * Feeds the GLES renderer damaged pictures, meshes, canvases, shaders and GL calls, and expects a
 * usable frame with a bounded number of log lines. The fixture's `lines` gathers what goes to
 * `log`, Draw submits a list to the fixture's `renderer`, and Rgb then reads pixels of that frame,
 * counted from the lower left. Lists are mostly drawn more than once, because a fault that returns
 * with each frame must be reported just once.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <GLES3/gl3.h>

#include <array>
#include <string>

#include "DrawListBuilders.h"
#include "GlesFixture.h"
#include "engine/render/gles/GlErrorLog.h"
#include "engine/render/gles/GlProgram.h"

namespace engine::test {
namespace {

using ::testing::HasSubstr;
using ::testing::SizeIs;

using Robustness = GlesFixture;

TEST_F(Robustness, PictureThatCannotBeShownDrawsAPlaceholderAndLogsOnce) {
    struct Case {
        const char* path;
        std::vector<std::uint8_t> bytes;
    };
    const Case cases[] = {
        {"Thumbnails/Broken", {0x89, 'P', 'N', 'G', 1, 2, 3}},  // not a picture
        {"Thumbnails/Missing", {}},                             // nothing loaded
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        // Both cases share `lines`; without clearing, the second would find the first one's line
        // too.
        lines.clear();
        Sprite sprite;
        sprite.path = c.path;
        sprite.fileBytes = c.bytes;
        DrawList list = ScreenList(size());
        UIElement picture = Quad(Rect(0, 0, 64, 64), Color::White(), size());
        picture.sprite = &sprite;
        AddCanvas(list, {picture});
        // A report made per frame would leave three lines here instead of one.
        for (int frame = 0; frame < 3; ++frame) {
            Draw(list);
        }
        // The checker: 8-pixel squares of magenta and black, from the rectangle's centre.
        EXPECT_THAT(Rgb(36, 28), NearColor(kMagenta, 1));
        // The centre is (32, 32), so (28, 28) lies in square (-1, -1), (36, 28) in (0, -1) and
        // (28, 36) in (-1, 0). An odd sum of the two is magenta, an even one black.
        EXPECT_THAT(Rgb(28, 28), NearColor(kBlack, 1));
        EXPECT_THAT(Rgb(28, 36), NearColor(kMagenta, 1));
        // An assertion that stops the test, since `lines[0]` is read next and must exist.
        ASSERT_THAT(lines, SizeIs(1)) << Lines();
        EXPECT_THAT(lines[0], HasSubstr(c.path));
        EXPECT_THAT(lines[0], HasSubstr("placeholder"));
    }
}

TEST_F(Robustness, TextWithoutAFontAtlasDrawsPlaceholdersAndLogsOnce) {
    DrawList list = ScreenList(size());
    UIElement glyph = Quad(Rect(0, 0, 64, 64), Color::White(), size());
    // The list's font atlas is left unset, so the glyph has nothing to sample.
    glyph.kind = UIElement::Kind::Glyph;
    AddCanvas(list, {glyph});
    Draw(list);
    Draw(list);
    EXPECT_THAT(Rgb(36, 28), NearColor(kMagenta, 1));
    ASSERT_THAT(lines, SizeIs(1));
    EXPECT_THAT(lines[0], HasSubstr("font atlas"));
}

TEST_F(Robustness, MeshWithAnIndexPastItsVerticesIsSkippedWithOneLine) {
    Mesh broken = MakeBox(glm::vec3(1.0f), {1.0f, 0.0f, 0.0f, 1.0f});
    // One bad index condemns the whole mesh, not just its triangle: the left box must be missing
    // entirely while the right one still draws.
    broken.indices.back() = 1000;
    const Mesh good = MakeBox(glm::vec3(1.0f), {0.0f, 1.0f, 0.0f, 1.0f});
    DrawList list = ScreenList(size());
    list.views.push_back(LookAt({0.0f, 0.0f, 6.0f}, {0.0f, 0.0f, 0.0f}, size(), Color::Black()));
    MeshInstance left = Place(broken, {-1.0f, 0.0f, 0.0f});
    MeshInstance right = Place(good, {1.0f, 0.0f, 0.0f});
    left.material.lit = false;
    right.material.lit = false;
    list.meshes = {left, right};
    Draw(list);
    Draw(list);
    EXPECT_EQ(renderer->lastFrame().meshDraws, 1);
    EXPECT_THAT(Rgb(20, 32), NearColor(kBlack, 1));
    EXPECT_THAT(Rgb(44, 32), NearColor(glm::ivec3(0, 255, 0), 1));
    ASSERT_THAT(lines, SizeIs(1));
    EXPECT_THAT(lines[0], HasSubstr("index"));
}

TEST_F(Robustness, CanvasRangePastTheListIsCutWithOneLine) {
    DrawList list = ScreenList(size());
    AddCanvas(list, {Quad(Rect(0, 0, 64, 64), Color::Red(), size())});
    // The list holds one element, so a count of 50 is cut to 1 and the red quad still shows.
    list.canvases[0].count = 50;
    // This range, 7 and 3, lies wholly past the single element. Two bad canvases over two frames
    // still make one line.
    list.canvases.push_back({0, -1, 1.0f, 7, 3, nullptr});
    Draw(list);
    Draw(list);
    EXPECT_THAT(Rgb(32, 32), NearColor(glm::ivec3(255, 0, 0), 1));
    EXPECT_THAT(lines, SizeIs(1));
}

TEST_F(Robustness, EmptyScreenDrawsNothing) {
    // Made without ScreenList, so it has no screen size; the canvas is dropped silently.
    DrawList list;
    AddCanvas(list, {Quad(Rect(0, 0, 64, 64), Color::Red(), size())});
    renderer->Submit(list);
    EXPECT_EQ(renderer->lastFrame().drawCalls, 0);
    EXPECT_THAT(lines, SizeIs(0));
}

TEST_F(Robustness, GlErrorIsLoggedOnceForEachPlace) {
    GlErrorLog errors(log);
    // True means no error was pending, so the loop below starts from a clean GL state.
    EXPECT_TRUE(errors.Check("doing nothing"));
    for (int frame = 0; frame < 3; ++frame) {
        glEnable(0xBEEF);  // not a capability: GL_INVALID_ENUM
        // Check fails every time, though only the first failure is logged.
        EXPECT_FALSE(errors.Check("enabling a made-up capability"));
    }
    ASSERT_THAT(lines, SizeIs(1));
    EXPECT_THAT(lines[0], HasSubstr("GL_INVALID_ENUM"));
    EXPECT_THAT(lines[0], HasSubstr("enabling a made-up capability"));
    // The same error at a new place is logged again: the place decides what counts as a repeat.
    glEnable(0xBEEF);
    errors.Check("somewhere else");
    EXPECT_THAT(lines, SizeIs(2));
}

// The browser asks for GL errors only every few frames; one made between checks is kept by GL
// and reported by the next check that is due.
TEST_F(Robustness, GlErrorsAskedForEveryFewFramesAreReportedAtTheNextDueFrame) {
    renderer = GlesRenderer::Create(log, {.framesPerErrorCheck = 3});
    ASSERT_NE(renderer, nullptr) << Lines();
    DrawList list = ScreenList(size());
    AddCanvas(list, {Quad(Rect(0, 0, 32, 32), Color::Red(), size())});
    // GL holds this error until glGetError reads it, so it survives the two frames that do not
    // ask.
    glEnable(0xBEEF);  // GL_INVALID_ENUM
    renderer->Submit(list);
    renderer->Submit(list);
    EXPECT_THAT(lines, SizeIs(0));
    renderer->Submit(list);  // the third frame asks
    ASSERT_THAT(lines, SizeIs(1));
    EXPECT_THAT(lines[0], HasSubstr("GL_INVALID_ENUM"));
    // Every third frame after that asks again.
    for (int frame = 0; frame < 3; ++frame) {
        glEnable(0xBEEF);
        renderer->Submit(list);
    }
    // The sixth frame's check has already taken the errors raised in frames four to six; without
    // it, GL_INVALID_ENUM would come back here.
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(Robustness, ShaderThatDoesNotCompileIsReportedByName) {
    GlProgram program;
    // This stage is valid, so the failure can only be blamed on the fragment stage.
    const char* vertex = "#version 300 es\nvoid main() { gl_Position = vec4(0.0); }\n";
    const char* broken = "#version 300 es\nvoid main() { this is not glsl }\n";
    EXPECT_FALSE(program.Build("test", vertex, broken, log));
    ASSERT_THAT(lines, SizeIs(1));
    EXPECT_THAT(lines[0], HasSubstr("test shader's fragment stage"));
    // Zero is GL's name for no program, so a failed Build leaves nothing to bind.
    EXPECT_EQ(program.id(), 0u);
}

}  // namespace
}  // namespace engine::test
