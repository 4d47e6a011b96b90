// The 3D world drawn below the screen's resolution and stretched over its view, the interface
// still at full resolution.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <utility>
#include <vector>

#include "DrawListBuilders.h"
#include "GlesFixture.h"

namespace engine::test {
namespace {

class WorldScale : public GlesFixture {
protected:
    WorldScale() : GlesFixture({96, 96}) {}

    // A lit box filling much of the view, and a white square of interface over its middle.
    DrawList Scene() {
        DrawList list = ScreenList(size());
        list.views.push_back(LookAt({1.8f, 1.6f, 2.4f}, {0.0f, 0.0f, 0.0f}, size()));
        list.meshes.push_back(Place(box_, {0.0f, 0.0f, 0.0f}, 20.0f));
        AddCanvas(list, {Quad(Rect(40.0f, 40.0f, 56.0f, 56.0f), Color::White(), size())});
        return list;
    }

    // The frame averaged over blocks of `block` pixels, RGB.
    static std::vector<int> Blocks(const FramePixels& frame, int block) {
        std::vector<int> out;
        for (int by = 0; by + block <= frame.height; by += block) {
            for (int bx = 0; bx + block <= frame.width; bx += block) {
                for (int channel = 0; channel < 3; ++channel) {
                    int sum = 0;
                    for (int y = by; y < by + block; ++y) {
                        for (int x = bx; x < bx + block; ++x) {
                            sum += frame.At(x, y)[channel];
                        }
                    }
                    out.push_back(sum / (block * block));
                }
            }
        }
        return out;
    }

    const Mesh box_ = MakeBox(glm::vec3(1.0f), {0.8f, 0.5f, 0.3f, 1.0f});
};

TEST_F(WorldScale, HalfScaleWorldDiffersOnlyInResolutionAndTheInterfaceStaysSharp) {
    const DrawList list = Scene();
    const FramePixels full = Draw(list);
    renderer->SetWorldScale(0.5f);
    const FramePixels half = Draw(list);
    EXPECT_TRUE(lines.empty()) << Lines();

    int differing = 0;
    for (std::size_t i = 0; i < full.rgba.size(); ++i) {
        differing += full.rgba[i] != half.rgba[i] ? 1 : 0;
    }
    EXPECT_GT(differing, 0) << "the world was drawn at the same resolution";

    // Seen at a quarter of the resolution the two pictures are the same but for the box's
    // outline, where the coarser picture blurs.
    const std::vector<int> a = Blocks(full, 4);
    const std::vector<int> b = Blocks(half, 4);
    ASSERT_EQ(a.size(), b.size());
    int total = 0;
    int large = 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const int difference = std::abs(a[i] - b[i]);
        total += difference;
        large += difference > 40 ? 1 : 0;
    }
    EXPECT_LT(static_cast<double>(total) / static_cast<double>(a.size()), 4.0);
    EXPECT_LT(large, static_cast<int>(a.size() / 50));

    // The interface's square keeps its hard edge: white right up to it, the world beside it.
    for (const FramePixels* drawn : {&full, &half}) {
        frame = *drawn;
        for (int y = 41; y < 55; y += 4) {
            EXPECT_THAT(Rgb(40, y), NearColor(kWhite, 1));
            EXPECT_THAT(Rgb(55, y), NearColor(kWhite, 1));
            EXPECT_THAT(Rgb(39, y), ::testing::Not(NearColor(kWhite, 30)));
            EXPECT_THAT(Rgb(56, y), ::testing::Not(NearColor(kWhite, 30)));
        }
    }
}

TEST_F(WorldScale, ScaleStaysWithinItsBounds) {
    for (const auto& [asked, kept] : std::vector<std::pair<float, float>>{
             {0.5f, 0.5f}, {2.0f, 1.0f}, {0.01f, GlesRenderer::kMinWorldScale}, {-1.0f, 1.0f}}) {
        renderer->SetWorldScale(asked);
        EXPECT_FLOAT_EQ(renderer->worldScale(), kept) << asked;
    }
}

TEST_F(WorldScale, SmallWorldPictureIsMultisampled) {
    const FramePixels plain = Draw(Scene());
    renderer->SetWorldSamples(4);
    const FramePixels smooth = Draw(Scene());
    EXPECT_TRUE(lines.empty()) << Lines();
    EXPECT_EQ(renderer->worldSamplesUsed(), 4);
    // Multisampling adds in-between colours along the box's outline.
    int differing = 0;
    for (std::size_t i = 0; i < plain.rgba.size(); ++i) {
        differing += plain.rgba[i] != smooth.rgba[i] ? 1 : 0;
    }
    EXPECT_GT(differing, 0);
}

}  // namespace
}  // namespace engine::test
