// The ring behind the home menu: the picture made for the screen's shape, covering the whole
// screen without being stretched, and picked again when the screen changes (a phone turned, a
// browser window resized).
#include <gtest/gtest.h>

#include <string>

#include "engine/render/DrawList.h"
#include "engine/resources/Sprite.h"
#include "engine/scene/SceneObject.h"
#include "game/screens/MenuBackdrop.h"
#include "harness/GameHarness.h"

namespace Trickfield {
namespace {

struct ScreenCase {
    int width;
    int height;
    const char* picture;
};

class MenuBackdropTest : public ::testing::Test {
protected:
    void SetUp() override {
        game_.engine().settings().SetInt("HomeTutorial", 1);
        game_.Restart();
        game_.Frames(2);
    }

    // Where the backdrop was drawn in the last frame, and with which picture.
    const engine::UIElement* Drawn() const {
        for (const engine::UIElement& element : game_.drawn().ui) {
            if (element.source != nullptr && element.source->name() == "ringBackdrop") {
                return &element;
            }
        }
        return nullptr;
    }

    GameHarness game_;
};

TEST_F(MenuBackdropTest, EachScreenShapeGetsItsPictureCoveringTheScreenUnstretched) {
    const ScreenCase cases[] = {
        {1080, 1920, "UI/Backdrop_Phone"},      // 16:9
        {1170, 2532, "UI/Backdrop_TallPhone"},  // 19.5:9
        {1080, 2400, "UI/Backdrop_TallPhone"},  // 20:9
        {1080, 2160, "UI/Backdrop_TallPhone"},  // 18:9, nearer 19.5:9 in proportion
        {1536, 2048, "UI/Backdrop_Tablet"},     // 4:3
        {1600, 2560, "UI/Backdrop_Phone"},      // 16:10
        {1920, 1080, "UI/Backdrop_Tablet"},     // a desktop window: the widest picture
    };
    for (const ScreenCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        game_.player().SetScreen(c.width, c.height, 440.0f);
        game_.Frames(2);
        const engine::UIElement* drawn = Drawn();
        ASSERT_NE(drawn, nullptr);
        ASSERT_NE(drawn->sprite, nullptr);
        EXPECT_EQ(drawn->sprite->path, c.picture);
        EXPECT_LE(drawn->rect.min.x, 0.5f);
        EXPECT_LE(drawn->rect.min.y, 0.5f);
        EXPECT_GE(drawn->rect.max.x, static_cast<float>(c.width) - 0.5f);
        EXPECT_GE(drawn->rect.max.y, static_cast<float>(c.height) - 0.5f);
        // Not stretched: drawn in the picture's own proportions, and centred on the screen.
        const float pictureAspect =
            static_cast<float>(drawn->sprite->width) / static_cast<float>(drawn->sprite->height);
        EXPECT_NEAR(drawn->rect.size().x / drawn->rect.size().y, pictureAspect, 0.002f);
        EXPECT_NEAR(drawn->rect.min.x + drawn->rect.max.x, static_cast<float>(c.width), 1.0f);
        EXPECT_NEAR(drawn->rect.min.y + drawn->rect.max.y, static_cast<float>(c.height), 1.0f);
    }
}

}  // namespace
}  // namespace Trickfield
