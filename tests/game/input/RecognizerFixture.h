/*
 * Shared base for gesture tests: it builds a small scene around a SwipeController and records each
 * reported action with the frame it arrived in. A test calls Build once, sets the awaited input,
 * moves fingers through the driver and then compares the reports. The awaited input and the event
 * are static, so TearDown has to reset the one and leave the other without subscribers.
 */
#pragma once

#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "engine/platform/headless/GestureDriver.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "engine/scene/Camera.h"
#include "engine/time/Time.h"
#include "game/core/GameManager.h"
#include "game/input/SwipeController.h"

namespace Trickfield {

struct Report {
    InputAction action;
    std::int64_t frame;
    bool operator==(const Report&) const = default;
};

// Lets a failed comparison print readable reports, such as swipeUp@12, instead of raw bytes.
inline std::ostream& operator<<(std::ostream& out, const Report& report) {
    return out << ToString(report.action) << "@" << report.frame;
}

// A scene with a game manager (for the game state), a camera, the trail effect and the gesture
// recognizer, with every report recorded together with its frame.
class RecognizerFixture : public EngineFixture {
protected:
    RecognizerFixture() : driver_(*engine_, *platform_) {}

    // Screen and platform are read on the recognizer's first frame, so call this before any frame.
    void Build(int width = 1080, int height = 1920, float dpi = 440.0f,
               engine::RuntimePlatform platform = engine::RuntimePlatform::Android) {
        driver_.SetScreen(width, height, dpi);
        driver_.SetPlatform(platform);
        manager_ = &scene().CreateObject("GameManager").AddComponent<GameManager>();
        camera_ = &scene().CreateObject("maincam").AddComponent<engine::Camera>();
        trail_ = &scene().CreateObject("swipeParticleEffect");
        trail_->SetActive(false);
        swipe_ = &scene().CreateObject("SwipeController").AddComponent<SwipeController>();
        swipe_->swipeParticleEffect = trail_;
        swipe_->maincam = camera_;
        // Subscribing before the first step means that a report made in that very frame would be
        // recorded as well.
        Subscribe();
        // Runs the recognizer's first frame, so the values it derives from the screen are ready
        // when Build returns.
        driver_.Step();
    }

    // Holds a single token, so a second call needs an Unsubscribe in between. Otherwise the
    // earlier token is lost and TearDown finds a subscriber left over.
    void Subscribe() {
        token_ = SwipeController::InputEvent.Add([this](InputAction action) {
            reports_.push_back({action, services().time().frameCount()});
        });
    }
    void Unsubscribe() { SwipeController::InputEvent.Remove(token_); }

    void TearDown() override {
        Unsubscribe();
        SwipeController::expectedInput = InputAction::none;
        EngineFixture::TearDown();
        EXPECT_FALSE(SwipeController::InputEvent.HasSubscribers());
    }

    // Drops the frame numbers but keeps the order, for tests where the exact frame does not
    // matter.
    std::vector<InputAction> Actions() const {
        std::vector<InputAction> actions;
        for (const Report& report : reports_) {
            actions.push_back(report.action);
        }
        return actions;
    }

    engine::GestureDriver driver_;
    // This and the pointers below stay null until Build; the scene owns what they point to.
    GameManager* manager_ = nullptr;
    engine::Camera* camera_ = nullptr;
    engine::SceneObject* trail_ = nullptr;
    SwipeController* swipe_ = nullptr;
    engine::EventToken token_ = 0;
    std::vector<Report> reports_;
};

}  // namespace Trickfield
