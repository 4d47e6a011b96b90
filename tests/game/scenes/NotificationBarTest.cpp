// The gameplay's notification bar on screens of every common shape: hidden, it is wholly above
// the screen, so nothing stays over the score and the exit button (nor in a notch's band);
// shown, it hangs in the top band, below the notch.
#include <string>

#include <gtest/gtest.h>

#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "game/gameplay/GamePlayScreen.h"
#include "game/screens/HomeScreen.h"
#include "game/ui/panel/ScreenFactory.h"
#include "harness/GameHarness.h"

namespace Trickfield {
namespace {

struct Screen {
    const char* name;
    int width;
    int height;
    float notch = 0.0f;    // screen pixels the notch and status bar take at the top
    float homeBar = 0.0f;  // and the home bar at the bottom
};

class NotificationBarTest : public ::testing::TestWithParam<Screen> {};

TEST_P(NotificationBarTest, HiddenAboveTheScreenAndShownInTheTopBand) {
    const Screen shape = GetParam();
    GameHarness::Options options;
    options.screenWidth = shape.width;
    options.screenHeight = shape.height;
    GameHarness game(options);
    game.services().settings().SetInt("HomeTutorial", 1);
    game.Restart();
    game.gestures().SetSafeArea({shape.notch, 0.0f, shape.homeBar, 0.0f});
    game.Frames(3);
    GamePlayScreen* screen = ScreenFactory::Instance()->Activate<GamePlayScreen>();
    ASSERT_NE(screen, nullptr);
    engine::SceneObject* bar = game.FindAny("notificationBar");
    ASSERT_NE(bar, nullptr);
    const auto& placed = bar->rectTransform()->placement;
    const float height = static_cast<float>(shape.height);

    game.Frames(2);
    EXPECT_GE(placed.min.y, height) << "hidden before anything is said";

    screen->PracticeTrick(TrickType::Stand_Up);
    game.Seconds(0.5);
    ASSERT_TRUE(game.ShowsText("Swipe up to start"));
    EXPECT_LE(placed.max.y, height - shape.notch);
    EXPECT_GE(placed.min.y, 0.7f * height);

    screen->HideNotification();
    game.Seconds(0.5);
    EXPECT_GE(placed.min.y, height) << "hidden again";
}

INSTANTIATE_TEST_SUITE_P(Shapes, NotificationBarTest,
                         ::testing::Values(Screen{"16by9", 1080, 1920}, Screen{"18by9", 1080, 2160},
                                           Screen{"20by9", 1080, 2400},
                                           Screen{"19p5by9", 1170, 2532},
                                           Screen{"19p5by9Notched", 1170, 2532, 141.0f, 102.0f},
                                           Screen{"4by3", 1536, 2048}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace Trickfield
