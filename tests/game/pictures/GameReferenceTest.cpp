// Three moments of the real game drawn by the GLES 3 renderer at a small phone size, each
// compared with its picture in reference/: the mount, a balancing trick mid-lean and the hoop
// jump. They catch a world that stops showing (a rig, the ring, the fire) or a camera that loses
// horse and rider.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "ReferenceImage.h"
#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/platform/egl/FramePixels.h"
#include "engine/platform/egl/OffscreenContext.h"
#include "engine/render/gles/GlesRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "game/core/AllEnums.h"
#include "game/gameplay/GamePlayScreen.h"
#include "game/input/SwipeController.h"
#include "game/ui/panel/ScreenFactory.h"
#include "harness/GameHarness.h"

namespace Trickfield {
namespace {

GameHarness::Options SmallPhone() {
    GameHarness::Options options;
    options.screenWidth = 270;
    options.screenHeight = 480;
    options.dpi = 110.0f;
    options.trueTypeFont = true;
    return options;
}

class GameReference : public ::testing::Test {
protected:
    void SetUp() override {
        log.SetEcho(false);
        log.messageReceived.Add([this](const std::string& text, const std::string&,
                                       engine::LogKind) { lines.push_back(text); });
        context = engine::OffscreenContext::Create({270, 480}, log, 4);
        if (context == nullptr) {
            GTEST_SKIP() << (lines.empty() ? "no offscreen GLES 3 context" : lines.back());
        }
        renderer = engine::GlesRenderer::Create(log);
        ASSERT_NE(renderer, nullptr);
        game = std::make_unique<GameHarness>(SmallPhone());
        screen = game->scene().FindObjectOfType<GamePlayScreen>(true);
        ASSERT_NE(screen, nullptr);
        game->Frames(2);
    }

    void Practice(TrickType type) {
        ScreenFactory::Instance()->Activate<GamePlayScreen>()->PracticeTrick(type);
        game->Frames(1);
    }

    std::string RiderState() {
        return std::string(screen->playerTransform->gameObject()
                               .GetComponent<engine::Animator>()
                               ->currentStateName());
    }
    std::string HorseState() {
        return std::string(screen->drovantransform->gameObject()
                               .GetComponent<engine::Animator>()
                               ->currentStateName());
    }

    // A player who keeps the balance: the phone tilted against the lean.
    void BalancedFrame() {
        game->Tilt(std::clamp(screen->zvalue * 0.01f, -0.05f, 0.05f));
        game->Frames(1);
    }
    template <typename Predicate>
    bool BalanceUntil(Predicate condition, double seconds) {
        const double end = game->services().time().unscaledTime() + seconds;
        while (!condition()) {
            if (game->services().time().unscaledTime() >= end) {
                return false;
            }
            BalancedFrame();
        }
        return true;
    }
    // Waits for the gameplay to ask for something, then gives it.
    void GiveNext() {
        ASSERT_TRUE(
            BalanceUntil([] { return SwipeController::expectedInput != InputAction::none; }, 60.0))
            << "the gameplay asked for nothing";
        game->Tilt(0.0f);
        game->DoExpected();
    }

    const engine::FramePixels& Draw() {
        renderer->Submit(game->drawn());
        context->ReadPixels(frame);
        return frame;
    }

    engine::Log log;
    std::vector<std::string> lines;
    std::unique_ptr<engine::OffscreenContext> context;
    std::unique_ptr<engine::GlesRenderer> renderer;
    engine::FramePixels frame;
    std::unique_ptr<GameHarness> game;
    GamePlayScreen* screen = nullptr;
};

TEST_F(GameReference, Mounting) {
    Practice(TrickType::Ombry_No_Hand);
    GiveNext();          // start
    game->Seconds(1.6);  // half way up the horse's side
    ASSERT_EQ(RiderState(), "Mount");
    EXPECT_TRUE(engine::test::MatchesReference(Draw(), "mounting"));
}

TEST_F(GameReference, BalancingTrickMidLean) {
    Practice(TrickType::Stand_Up);
    GiveNext();  // start
    GiveNext();  // the step's swipe: she stands up
    ASSERT_TRUE(BalanceUntil([&] { return RiderState() == "Standing"; }, 5.0));
    // The phone tipped: she leans and the meter shows it, well over but not yet falling.
    game->Tilt(0.3f);
    ASSERT_TRUE(game->RunUntil([&] { return screen->zvalue < -20.0f; }, 3.0));
    game->Tilt(0.0f);
    ASSERT_EQ(RiderState(), "Standing");
    EXPECT_TRUE(engine::test::MatchesReference(Draw(), "balance_lean"));
}

TEST_F(GameReference, HoopJump) {
    Practice(TrickType::Flaming_Hoop);
    GiveNext();  // start
    GiveNext();  // off at a gallop toward the hoop
    ASSERT_TRUE(BalanceUntil([&] { return game->services().time().timeScale() < 0.5; }, 10.0));
    GiveNext();  // the swipe that makes him jump
    ASSERT_TRUE(BalanceUntil([&] { return HorseState() == "Jump"; }, 6.0));
    game->Seconds(0.25);  // up in the leap, in the fire
    ASSERT_EQ(RiderState(), "HoopJump");
    EXPECT_TRUE(engine::test::MatchesReference(Draw(), "hoop_jump"));
}

}  // namespace
}  // namespace Trickfield
