// What the real main scene draws, read from the recorded draw list: what a player would see,
// not how it is drawn.
#include <string_view>

#include <gtest/gtest.h>

#include "engine/render/DrawList.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/store/SettingsStore.h"
#include "engine/ui/ScrollView.h"
#include "game/gameplay/GamePlayScreen.h"
#include "game/input/SwipeController.h"
#include "game/screens/HomeScreen.h"
#include "game/screens/PracticeTricksScreen.h"
#include "game/ui/panel/ScreenFactory.h"
#include "harness/GameHarness.h"

namespace Trickfield {
namespace {

// An object counts as below itself, so `DrawnUnder` also picks up what the root draws. The
// identity test comes first, which keeps the answer independent of how `IsChildOf` treats an
// object compared with itself.
bool IsBelow(const engine::SceneObject& object, const engine::SceneObject& ancestor) {
    return &object == &ancestor || object.transform().IsChildOf(ancestor.transform());
}

// Elements drawn by `root` or anything under it.
std::vector<const engine::UIElement*> DrawnUnder(const engine::DrawList& list,
                                                 const engine::SceneObject& root) {
    // The pointers lead into `list.ui` and keep its order, so they must not outlive that list or a
    // change to it.
    std::vector<const engine::UIElement*> found;
    for (const engine::UIElement& element : list.ui) {
        if (element.source != nullptr && IsBelow(*element.source, root)) {
            found.push_back(&element);
        }
    }
    return found;
}

class DrawnFrameTest : public ::testing::Test {
protected:
    DrawnFrameTest() {
        // A returning player: the home tutorial was seen on an earlier run.
        game.services().settings().SetInt("HomeTutorial", 1);
        // The restart follows the setting, so the new run begins with the tutorial already marked
        // as seen.
        game.Restart();
        game.Frames(3);
    }

    GameHarness game;
};

TEST_F(DrawnFrameTest, BalanceNeedleIsDrawnOnlyInBalancingMode) {
    auto* screen = ScreenFactory::Instance()->Activate<GamePlayScreen>();
    ASSERT_NE(screen, nullptr);
    engine::SceneObject& needle = screen->meterIndicator->gameObject();
    screen->PracticeTrick(TrickType::Arabesque);
    game.Frames(2);
    EXPECT_TRUE(DrawnUnder(game.drawn(), needle).empty());

    // The condition also plays the trick: on each check it performs whatever gesture is awaited,
    // so that the practice can advance to balancing. Twenty seconds is the limit.
    ASSERT_TRUE(game.RunUntil(
        [&] {
            if (SwipeController::expectedInput != InputAction::none) {
                game.DoExpected();
            }
            return screen->isBalancingMode();
        },
        20.0));
    // One more frame, so the list read next was recorded after balancing mode had been seen.
    game.Frames(1);
    EXPECT_FALSE(DrawnUnder(game.drawn(), needle).empty());
}

TEST_F(DrawnFrameTest, OpenPopupOverlayCoversEverythingBeneathIt) {
    auto* home = ScreenFactory::Instance()->Activate<HomeScreen>();
    ASSERT_NE(home, nullptr);
    game.Frames(2);
    game.Back();
    game.Frames(2);
    ASSERT_TRUE(home->exitPopUp->activeInHierarchy());

    const engine::DrawList& list = game.drawn();
    const engine::UIElement* overlay = nullptr;
    std::size_t overlayIndex = 0;
    // The loop has no early exit: if the popup object itself draws several elements, the last one
    // is taken. Its children have other sources and do not match.
    for (std::size_t i = 0; i < list.ui.size(); ++i) {
        if (list.ui[i].source == home->exitPopUp) {
            overlay = &list.ui[i];
            overlayIndex = i;
        }
    }
    ASSERT_NE(overlay, nullptr);
    EXPECT_LE(overlay->rect.min.x, 0.0f);
    EXPECT_LE(overlay->rect.min.y, 0.0f);
    EXPECT_GE(overlay->rect.max.x, 1080.0f);
    EXPECT_GE(overlay->rect.max.y, 1920.0f);
    EXPECT_GT(overlay->color.a, 0.3f);
    // Everything drawn after it belongs to the popup itself.
    for (std::size_t i = overlayIndex + 1; i < list.ui.size(); ++i) {
        ASSERT_NE(list.ui[i].source, nullptr);
        EXPECT_TRUE(IsBelow(*list.ui[i].source, *home->exitPopUp)) << list.ui[i].source->Path();
    }
}

TEST_F(DrawnFrameTest, PracticeRowsOutsideTheScrollViewportAreClipped) {
    auto* list = ScreenFactory::Instance()->Activate<PracticeTricksScreen>();
    ASSERT_NE(list, nullptr);
    game.Frames(3);
    const engine::SceneObject& view = list->practiceScroll->gameObject();
    const auto& placed = view.rectTransform()->placement;
    const engine::UIRect viewport{placed.min, placed.max};
    const engine::SceneObject& content = list->contentParent->gameObject();
    // This is a precondition: were the content no taller than the view, no row could lie outside
    // it and the checks below would prove nothing.
    ASSERT_GT(content.rectTransform()->placement.max.y - content.rectTransform()->placement.min.y,
              viewport.size().y)
        << "eleven rows are taller than the view";

    for (float position : {1.0f, 0.5f, 0.0f}) {
        list->practiceScroll->SetVerticalNormalizedPosition(position);
        // The new scroll position shows in the recorded list only after a frame has run.
        game.Frames(1);
        const auto drawn = DrawnUnder(game.drawn(), content);
        ASSERT_FALSE(drawn.empty());
        for (const engine::UIElement* element : drawn) {
            // Two separate rules, both vertical only: the clip stays within the viewport to half a
            // pixel, and the element must reach into the viewport at least partly. With a viewport
            // from 400 to 1500, a row from 1450 to 1600 passes, being cut by its clip, while one
            // from 1500 to 1650 fails because 1500 < 1500 is false.
            EXPECT_GE(element->clip.min.y, viewport.min.y - 0.5f);
            EXPECT_LE(element->clip.max.y, viewport.max.y + 0.5f);
            EXPECT_LT(element->rect.min.y, viewport.max.y) << element->source->Path();
            EXPECT_GT(element->rect.max.y, viewport.min.y) << element->source->Path();
        }
    }
}

}  // namespace
}  // namespace Trickfield
