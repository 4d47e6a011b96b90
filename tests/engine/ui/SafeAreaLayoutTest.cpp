#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UILayout.h"

namespace {

constexpr glm::vec2 kScreen{1170.0f, 2532.0f};
// An iPhone 14 at 3 pixels per CSS pixel: 47 CSS pixels of notch, 34 of home bar.
constexpr engine::ScreenInsets kPhone{141.0f, 0.0f, 102.0f, 0.0f};

// A canvas laid out for 1170 x 2532 with one panel: a background, a button at the top edge and a
// shade under which a dialog sits at the bottom edge.
class SafeAreaLayoutTest : public EngineFixture {
protected:
    SafeAreaLayoutTest() {
        engine::SceneObject& canvas = scene().CreateUIObject("Canvas");
        canvas.AddComponent<engine::Canvas>().referenceResolution = kScreen;
        panel = &Child(canvas, "Panel", {0.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 0.0f});
        background =
            &Child(panel->gameObject(), "Background", {0.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 0.0f});
        top =
            &Child(panel->gameObject(), "TopButton", {0.5f, 1.0f}, {0.5f, 1.0f}, {200.0f, 100.0f});
        top->pivot = {0.5f, 1.0f};
        shade = &Child(panel->gameObject(), "Shade", {0.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 0.0f});
        dialog =
            &Child(shade->gameObject(), "Dialog", {0.5f, 0.0f}, {0.5f, 0.0f}, {400.0f, 100.0f});
        dialog->pivot = {0.5f, 0.0f};
    }

    engine::RectTransform& Child(engine::SceneObject& parent, const char* name, glm::vec2 min,
                                 glm::vec2 max, glm::vec2 size) {
        engine::SceneObject& object = scene().CreateUIObject(name);
        object.transform().SetParent(&parent.transform(), false);
        engine::RectTransform& rect = *object.rectTransform();
        rect.anchorMin = min;
        rect.anchorMax = max;
        rect.sizeDelta = size;
        return rect;
    }

    void Layout(const engine::ScreenInsets& insets) {
        platform_->next().safeArea = insets;
        Frames(1);
        engine_->Service<engine::UILayout>().Compute(scene(), kScreen);
    }

    engine::RectTransform* panel = nullptr;
    engine::RectTransform* background = nullptr;
    engine::RectTransform* top = nullptr;
    engine::RectTransform* shade = nullptr;
    engine::RectTransform* dialog = nullptr;
};

TEST_F(SafeAreaLayoutTest,
       PanelContentKeepsClearOfTheNotchAndTheHomeBarWhileBackgroundsFillTheScreen) {
    panel->framesSafeArea = true;
    background->ignoresSafeArea = true;
    shade->ignoresSafeArea = true;
    shade->framesSafeArea = true;
    Layout(kPhone);

    EXPECT_EQ(panel->placement.max, kScreen);
    EXPECT_EQ(background->placement.min, glm::vec2(0.0f));
    EXPECT_EQ(background->placement.max, kScreen);
    EXPECT_EQ(shade->placement.max, kScreen);
    EXPECT_FLOAT_EQ(top->placement.max.y, kScreen.y - kPhone.top);
    EXPECT_FLOAT_EQ(dialog->placement.min.y, kPhone.bottom);
    // Still centred: nothing takes the sides.
    EXPECT_FLOAT_EQ(top->placement.min.x + top->placement.max.x, kScreen.x);

    // Without a frame the same content sits at the screen's edges, under the notch.
    panel->framesSafeArea = false;
    shade->framesSafeArea = false;
    Layout(kPhone);
    EXPECT_FLOAT_EQ(top->placement.max.y, kScreen.y);
    EXPECT_FLOAT_EQ(dialog->placement.min.y, 0.0f);
}

TEST_F(SafeAreaLayoutTest, TheLayoutIsScaledToFitTheSafePartAndFollowsTheInsetsWhenTheyChange) {
    panel->framesSafeArea = true;
    Layout(kPhone);
    // The reference height no longer fits: the canvas scales it into the 2289 safe pixels.
    const float scale = (kScreen.y - kPhone.top - kPhone.bottom) / kScreen.y;
    EXPECT_NEAR(top->placement.max.x - top->placement.min.x, 200.0f * scale, 0.01f);
    EXPECT_EQ(engine_->Service<engine::UILayout>().safeMin(), glm::vec2(0.0f, kPhone.bottom));

    // Turned, the notch is on the left; insets beyond the screen are kept inside it.
    Layout({0.0f, 0.0f, 0.0f, 141.0f});
    EXPECT_FLOAT_EQ(top->placement.max.y, kScreen.y);
    EXPECT_FLOAT_EQ(top->placement.min.x + top->placement.max.x, 2.0f * (141.0f + 1029.0f / 2.0f));
    Layout({5000.0f, 0.0f, 0.0f, 0.0f});
    const engine::UILayout& layout = engine_->Service<engine::UILayout>();
    EXPECT_LE(layout.safeMin().y, layout.safeMax().y);
    EXPECT_GE(layout.safeMin().y, 0.0f);

    Layout({});
    EXPECT_FLOAT_EQ(top->placement.max.y, kScreen.y);
    EXPECT_FLOAT_EQ(top->placement.max.x - top->placement.min.x, 200.0f);
}

}  // namespace
