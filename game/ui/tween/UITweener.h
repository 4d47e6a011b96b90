#pragma once

#include <cmath>
#include <functional>
#include <string>
#include <string_view>

#include "engine/anim/AnimationCurve.h"
#include "engine/core/Event.h"
#include "engine/core/Log.h"
#include "engine/routine/Routine.h"
#include "engine/runtime/PerEngine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

namespace Trickfield {

// The base of every tween: it keeps the clock, the direction and the progress factor (0 at the
// start value, 1 at the end value), eases the factor and hands it to the derived class, which
// applies it to the value it drives.
class UITweener : public engine::Component {
public:
    enum class Method {
        Linear = 0,
        EaseIn = 1,
        EaseOut = 2,
        EaseInOut = 3,
        BounceIn = 4,
        BounceOut = 5
    };
    enum class Style { Once = 0, Loop = 1, PingPong = 2 };
    enum class Direction { Reverse = -1, Toggle = 0, Forward = 1 };

    Method method = Method::Linear;
    Style style = Style::Once;
    // Applied after the easing; a curve without keys is skipped.
    engine::AnimationCurve animationCurve = engine::AnimationCurve::Identity();
    // Menus keep moving while the game itself is frozen (a paused game has a time scale of 0).
    bool ignoreTimeScale = true;
    float delay = 0.0f;
    float duration = 1.0f;
    bool steeperCurves = false;
    int tweenGroup = 0;

    engine::Event<> onFinished;
    engine::Event<> onFinishedOneShot;
    engine::Ref<engine::SceneObject> eventReceiver;
    std::string callWhenFinished;

    // The tween whose finished notifications are being raised, or null; one per engine.
    static inline engine::PerEngine<UITweener*> current{nullptr};

    // The signed change of the factor per second; recomputed when `duration` has changed.
    float amountPerDelta();
    float tweenFactor() const { return mFactor; }
    // Clamped to 0..1; nothing is applied until the next step or Sample.
    void SetTweenFactor(float factor);
    Direction direction();

    void Play(bool forward);
    void Play() { Play(true); }
    void PlayForward() { Play(true); }
    void PlayReverse() { Play(false); }
    void Toggle();
    void ResetToBeginning();
    void Sample(float factor, bool isFinished);

    // One frame from now, drops every finished listener (authored ones too) and adds `del` to
    // onFinishedOneShot when `oneShot`, else to onFinished. Needs the object to be active.
    void SetOnFinished(std::function<void()> del, bool oneShot = false);

    virtual void SetStartToCurrentValue() {}
    virtual void SetEndToCurrentValue() {}
    virtual void SetCurrentValueToStart() {}
    virtual void SetCurrentValueToEnd() {}

    // The eased value of a factor for a method, as Sample applies it (without the curve).
    static float Ease(Method method, bool steeperCurves, float factor);
    static float Bounce(float value);

    // Finds or adds a tween of class T on the object and sets it up to play once from the start.
    template <typename T>
    static T* Begin(engine::SceneObject& object, float duration);
    // The same, then `setUp` gives the tween its start and end; a tween of no duration is put at
    // its end at once and stops.
    template <typename T, typename SetUp>
    static T* Begin(engine::SceneObject& object, float duration, SetUp&& setUp);

protected:
    void Start() override { Step(); }
    void Update() override { Step(); }
    void OnDisable() override { mStarted = false; }

    virtual void OnUpdate(float factor, bool isFinished) = 0;

    bool mStarted = false;
    double mStartTime = 0.0;
    float mDuration = 0.0f;
    float mAmountPerDelta = 1000.0f;
    float mFactor = 0.0f;

private:
    void Step();
    void Finish();
    void NotifyReceiver();
    engine::Routine ReplaceFinishedListeners(std::function<void()> del, bool oneShot);

    static void LogBeginFailure(engine::SceneObject& object, std::string_view className);
};

template <typename T>
T* UITweener::Begin(engine::SceneObject& object, float duration) {
    T* found = object.GetComponent<T>();
    if (found != nullptr && found->tweenGroup != 0) {
        found = nullptr;
        for (const auto& component : object.components()) {
            auto* candidate = dynamic_cast<T*>(component.get());
            if (candidate != nullptr && candidate->tweenGroup == 0) {
                found = candidate;
                break;
            }
        }
    }
    if (found == nullptr) {
        // A dying object takes no new components.
        if (object.destroyed()) {
            LogBeginFailure(object, T::kClassName);
            return nullptr;
        }
        found = &object.AddComponent<T>();
    }
    UITweener& tween = *found;
    tween.mStarted = false;
    tween.duration = duration;
    tween.mFactor = 0.0f;
    tween.mAmountPerDelta = std::abs(tween.amountPerDelta());
    tween.style = Style::Once;
    tween.animationCurve = engine::AnimationCurve::Identity();
    tween.eventReceiver = nullptr;
    tween.callWhenFinished.clear();
    tween.SetEnabled(true);
    return found;
}

template <typename T, typename SetUp>
T* UITweener::Begin(engine::SceneObject& object, float duration, SetUp&& setUp) {
    T* tween = Begin<T>(object, duration);
    if (tween == nullptr) {
        return nullptr;
    }
    setUp(*tween);
    if (duration <= 0.0f) {
        tween->Sample(1.0f, true);
        tween->SetEnabled(false);
    }
    return tween;
}

}  // namespace Trickfield
