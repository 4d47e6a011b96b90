/*
 * Moves a progress factor over time and turns it into values for a derived tween. Step picks a
 * clock, waits out the delay, adds the signed rate to mFactor, wraps or turns it by style, and
 * hands it to Sample, which eases it and calls OnUpdate. The sign of mAmountPerDelta is the
 * direction, so Play, Toggle and Step turn the tween by changing that sign. A Once tween ends
 * through Finish, which applies the last value, disables the component and then tells the
 * listeners.
 */
#include "game/ui/tween/UITweener.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "engine/services/Services.h"
#include "engine/time/Time.h"
#include "game/ui/tween/TweenMessageReceiver.h"

namespace Trickfield {

namespace {

float Clamp01(float value) {
    return std::clamp(value, 0.0f, 1.0f);
}

}  // namespace

// The rate is rebuilt only when `duration` differs from mDuration, and it keeps its sign, so a new
// length does not turn the tween round: 0.25 s gives 4 per second, or -4 in reverse. A negative
// duration counts as zero.
float UITweener::amountPerDelta() {
    if (mDuration != duration) {
        mDuration = duration;
        const float magnitude = duration > 0.0f ? 1.0f / duration : 1000.0f;
        mAmountPerDelta = mAmountPerDelta < 0.0f ? -magnitude : magnitude;
    }
    return mAmountPerDelta;
}

// std::clamp returns NaN unchanged, and a NaN factor would stay NaN through later steps, so it is
// ignored.
void UITweener::SetTweenFactor(float factor) {
    if (!std::isnan(factor)) {
        mFactor = Clamp01(factor);
    }
}

UITweener::Direction UITweener::direction() {
    return amountPerDelta() < 0.0f ? Direction::Reverse : Direction::Forward;
}

void UITweener::Play(bool forward) {
    mAmountPerDelta = std::abs(amountPerDelta());
    if (!forward) {
        mAmountPerDelta = -mAmountPerDelta;
    }
    // Enabled before Step, since Step may finish the tween and disable it; the other order would
    // switch a finished tween back on.
    SetEnabled(true);
    Step();
}

void UITweener::Toggle() {
    if (mFactor > 0.0f) {
        mAmountPerDelta = -amountPerDelta();
    } else {
        mAmountPerDelta = std::abs(amountPerDelta());
    }
    SetEnabled(true);
}

// A reversed tween begins at factor 1. Clearing mStarted makes the next Step count the delay
// afresh; enabling is left to the caller.
void UITweener::ResetToBeginning() {
    mStarted = false;
    mFactor = amountPerDelta() < 0.0f ? 1.0f : 0.0f;
    Sample(mFactor, false);
}

// Four parabolas that meet near 1, each dipping less than the one before: 0.5 falls in the second,
// where w is about -0.045 and the result about 0.766.
float UITweener::Bounce(float value) {
    if (value < 0.363636f) {
        return 7.5685f * value * value;
    }
    if (value < 0.727272f) {
        const float w = value - 0.545454f;
        return 7.5625f * w * w + 0.75f;
    }
    if (value < 0.90909f) {
        const float w = value - 0.818181f;
        return 7.5625f * w * w + 0.9375f;
    }
    const float w = value - 0.9545454f;
    return 7.5625f * w * w + 0.984375f;
}

float UITweener::Ease(Method method, bool steeperCurves, float factor) {
    const float v = Clamp01(factor);
    switch (method) {
        case Method::Linear:
            return v;
        case Method::EaseIn: {
            const float eased = 1.0f - std::sin(0.5f * std::numbers::pi_v<float> * (1.0f - v));
            return steeperCurves ? eased * eased : eased;
        }
        case Method::EaseOut: {
            const float s = std::sin(0.5f * std::numbers::pi_v<float> * v);
            return steeperCurves ? 1.0f - (1.0f - s) * (1.0f - s) : s;
        }
        case Method::EaseInOut: {
            const float twoPi = std::numbers::pi_v<float> * 2.0f;
            const float eased = v - std::sin(v * twoPi) / twoPi;
            if (!steeperCurves) {
                return eased;
            }
            // The steeper curve squares the distance from the nearer end, then restores the side
            // by sign. For v = 0.25, eased is about 0.091, w goes from -0.818 to 0.182, and the
            // result is about 0.017.
            float w = eased * 2.0f - 1.0f;
            const float sign = w < 0.0f ? -1.0f : 1.0f;
            w = 1.0f - std::abs(w);
            return sign * (1.0f - w * w) * 0.5f + 0.5f;
        }
        case Method::BounceIn:
            return Bounce(v);
        case Method::BounceOut:
            return 1.0f - Bounce(1.0f - v);
    }
    return v;
}

void UITweener::Sample(float factor, bool isFinished) {
    float value = Ease(method, steeperCurves, factor);
    if (!animationCurve.empty()) {
        value = animationCurve.Evaluate(value);
    }
    OnUpdate(value, isFinished);
}

void UITweener::Step() {
    const engine::Time& clock = time();
    const float delta =
        static_cast<float>(ignoreTimeScale ? clock.unscaledDeltaTime() : clock.deltaTime());
    const double now = ignoreTimeScale ? clock.unscaledTime() : clock.time();

    if (!mStarted) {
        mStarted = true;
        // Measured on the same clock as `now`; with no delay the tween already moves in this step.
        mStartTime = now + delay;
    }
    if (now < mStartTime) {
        return;  // still in the delay
    }

    mFactor += amountPerDelta() * delta;

    if (style == Style::Loop) {
        if (mFactor > 1.0f) {
            mFactor -= std::floor(mFactor);
        } else if (mFactor < 0.0f) {
            // A loop played backwards turns round at the start and carries on forwards.
            mFactor = -mFactor;
            mAmountPerDelta = std::abs(mAmountPerDelta);
        }
    } else if (style == Style::PingPong) {
        if (mFactor > 1.0f) {
            // The overshoot is reflected, not lost: 1.3 becomes 0.7 and heads back. Taking off the
            // floor keeps a step longer than the whole range within 0..1.
            mFactor = 1.0f - (mFactor - std::floor(mFactor));
            mAmountPerDelta = -mAmountPerDelta;
        } else if (mFactor < 0.0f) {
            mFactor = -mFactor;
            mFactor -= std::floor(mFactor);
            mAmountPerDelta = -mAmountPerDelta;
        }
    }

    // The comparisons are strict, so a factor of exactly 1 is still sampled as unfinished and the
    // tween ends on a later step.
    if (style == Style::Once && (duration == 0.0f || mFactor > 1.0f || mFactor < 0.0f)) {
        Finish();
    } else {
        Sample(mFactor, false);
    }
}

void UITweener::Finish() {
    mFactor = Clamp01(mFactor);
    // The final value is applied and the tween disabled before any listener runs, so a listener
    // that plays it again is not undone here.
    Sample(mFactor, true);
    SetEnabled(false);

    // A tween that ends inside another tween's notifications stays silent, so chained
    // listeners cannot recurse into each other.
    UITweener*& running = current.of(services());
    // One-shot listeners are not cleared on this path; they wait for the next finish that does
    // notify.
    if (running != nullptr) {
        return;
    }
    running = this;
    onFinished.Raise();
    onFinishedOneShot.Raise();
    onFinishedOneShot.RemoveAll();
    NotifyReceiver();
    current.of(services()) = nullptr;
}

void UITweener::NotifyReceiver() {
    engine::SceneObject* receiver = eventReceiver.get();
    if (receiver == nullptr || callWhenFinished.empty()) {
        return;
    }
    // Indexed, since a called operation may add components to the receiver.
    const auto& components = receiver->components();
    // The size is read again on each pass, so components added meanwhile are visited too.
    for (std::size_t i = 0; i < components.size(); ++i) {
        if (auto* target = dynamic_cast<TweenMessageReceiver*>(components[i].get())) {
            target->CallTweenOperation(callWhenFinished, *this);
        }
    }
}

void UITweener::SetOnFinished(std::function<void()> del, bool oneShot) {
    StartRoutine(ReplaceFinishedListeners(std::move(del), oneShot));
}

// `del` is taken by value so that it lives in the coroutine across the wait. The wait also lets a
// listener call SetOnFinished during Finish without its new one-shot being wiped by the RemoveAll
// there.
engine::Routine UITweener::ReplaceFinishedListeners(std::function<void()> del, bool oneShot) {
    co_await engine::NextFrame();
    onFinished.RemoveAll();
    if (oneShot) {
        onFinishedOneShot.Add(std::move(del));
    } else {
        onFinished.Add(std::move(del));
    }
}

void UITweener::LogBeginFailure(engine::SceneObject& object, std::string_view className) {
    object.scene().services().log().Error("Unable to add " + std::string(className) + " to " +
                                          object.Path());
}

}  // namespace Trickfield
