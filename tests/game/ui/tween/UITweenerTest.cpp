/*
 * Drives tweens through real engine frames and checks the factors they apply, their direction, and
 * who is told when they finish. Most tests make a ProbeTween, change its public fields, advance
 * time and read the recorded factors. Because a tween steps twice in its first frame, expected
 * values often run one step ahead of the frame count. Play and PlayReverse also step at once,
 * using the latest frame's delta, so the order of calls and frames decides the numbers. The later
 * tests cover the finish listeners and the reuse of tweens by Begin.
 */
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "ProbeTween.h"
#include "engine/runtime/Engine.h"
#include "engine/time/Time.h"
#include "game/ui/tween/TweenMessageReceiver.h"
#include "game/ui/tween/TweenScale.h"

namespace {

using Trickfield::UITweener;
using Style = UITweener::Style;

// Frames of a quarter second against a one-second tween, so every factor is exact in binary.
class TweenerTest : public EngineFixture {
protected:
    ProbeTween& MakeTween(Style style = Style::Once) {
        auto& tween = scene().CreateObject("tween").AddComponent<ProbeTween>();
        tween.style = style;
        return tween;
    }
    // Each call moves the clock by 0.25 s. A one-second tween therefore gains 0.25 per step, and
    // its first frame, with two steps, gains 0.5.
    void Quarters(int count) {
        for (int i = 0; i < count; ++i) {
            engine_->Step(0.25);
        }
    }
};

// The frames end at 0.5, 0.75 and 1.0, and the fourth reaches 1.25. Only that overshoot counts as
// finishing, so a tween that lands exactly on its end needs one more step before listeners hear of
// it.
TEST_F(TweenerTest, OnceRunsToOneAndFinishesOnTheStepPastIt) {
    auto& tween = MakeTween();
    Quarters(1);  // the first frame steps twice: once when the tween starts, once in the update
    EXPECT_FLOAT_EQ(tween.tweenFactor(), 0.5f);
    Quarters(2);
    EXPECT_FLOAT_EQ(tween.tweenFactor(), 1.0f);
    EXPECT_TRUE(tween.enabled());  // exactly 1 does not finish
    EXPECT_FALSE(tween.finishedLast());

    Quarters(1);
    EXPECT_FLOAT_EQ(tween.last(), 1.0f);  // clamped back to the end
    EXPECT_TRUE(tween.finishedLast());
    EXPECT_FALSE(tween.enabled());
    const auto count = tween.applied.size();
    Quarters(2);
    EXPECT_EQ(tween.applied.size(), count);  // a finished tween stays still
}

TEST_F(TweenerTest, ReversePlayFinishesAtTheStart) {
    auto& tween = MakeTween();
    tween.SetTweenFactor(1.0f);
    tween.PlayReverse();  // runs one step at once, with this frame's time (none yet)
    EXPECT_EQ(tween.direction(), UITweener::Direction::Reverse);
    Quarters(3);  // 1 - 0.25 x 4 (two steps in the first frame) = 0
    EXPECT_FLOAT_EQ(tween.tweenFactor(), 0.0f);
    EXPECT_TRUE(tween.enabled());
    // This step would reach -0.25. It is clamped to 0 and reported as finished, the mirror of the
    // forward case.
    Quarters(1);
    EXPECT_FLOAT_EQ(tween.last(), 0.0f);
    EXPECT_TRUE(tween.finishedLast());
}

TEST_F(TweenerTest, LoopWrapsAndAReverseLoopTurnsForwardAtTheStart) {
    auto& forward = MakeTween(Style::Loop);
    forward.duration = 0.8f;  // rate 1.25: 0.3125 per quarter second
    Quarters(4);              // 5 steps: 1.5625 wraps to 0.5625
    EXPECT_NEAR(forward.tweenFactor(), 0.5625f, 1e-5f);
    EXPECT_TRUE(forward.enabled());

    auto& backward = MakeTween(Style::Loop);
    backward.SetTweenFactor(0.25f);
    backward.PlayReverse();  // steps at once with the last frame's quarter: 0
    EXPECT_FLOAT_EQ(backward.tweenFactor(), 0.0f);
    // The new tween's first frame again holds two steps: one crosses zero and turns it round, the
    // other adds 0.25 going forward.
    Quarters(1);  // -0.25 is mirrored to 0.25 and runs forward: 0.5
    EXPECT_FLOAT_EQ(backward.tweenFactor(), 0.5f);
    EXPECT_EQ(backward.direction(), UITweener::Direction::Forward);
    Quarters(1);
    EXPECT_FLOAT_EQ(backward.tweenFactor(), 0.75f);
}

TEST_F(TweenerTest, PingPongReflectsAtBothEndsAndNeverFinishes) {
    auto& tween = MakeTween(Style::PingPong);
    int finishes = 0;
    tween.onFinished.Add([&] { ++finishes; });
    tween.onFinishedOneShot.Add([&] { ++finishes; });
    // In single steps: 1.125 reflects to 0.875 and turns the tween round, then the second step
    // takes it down to 0.625.
    tween.SetTweenFactor(0.875f);  // the first frame's two steps take it to 1.375
    Quarters(1);
    EXPECT_FLOAT_EQ(tween.tweenFactor(), 0.625f);
    EXPECT_EQ(tween.direction(), UITweener::Direction::Reverse);
    Quarters(3);  // 0.375, 0.125, -0.125 -> 0.125 forward
    EXPECT_FLOAT_EQ(tween.tweenFactor(), 0.125f);
    EXPECT_EQ(tween.direction(), UITweener::Direction::Forward);
    Quarters(20);
    EXPECT_EQ(finishes, 0);
    EXPECT_TRUE(tween.enabled());
    // A bounce must not be passed to OnUpdate as a finish either, so the whole record is checked
    // and not just the listeners' shared counter.
    for (const auto& a : tween.applied) {
        EXPECT_FALSE(a.isFinished);
    }
}

// A step taken before the start time applies nothing, not even factor 0, which is why the record
// stays empty. At 0.75 the single step goes straight to the end and disables the tween, so exactly
// one entry is recorded.
TEST_F(TweenerTest, ZeroDurationFinishesOnItsFirstStepAfterTheDelay) {
    auto& tween = MakeTween();
    tween.duration = 0.0f;
    tween.delay = 0.5f;
    Quarters(2);  // frame times 0.25 and 0.5: the start is fixed at 0.75
    EXPECT_TRUE(tween.applied.empty());
    EXPECT_TRUE(tween.enabled());
    Quarters(1);
    ASSERT_EQ(tween.applied.size(), 1u);
    EXPECT_FLOAT_EQ(tween.last(), 1.0f);
    EXPECT_TRUE(tween.finishedLast());
    EXPECT_FALSE(tween.enabled());
}

TEST_F(TweenerTest, UnscaledTweensRunWhileGameTimeIsFrozen) {
    auto& menu = MakeTween();
    auto& game = MakeTween();
    // By default a tween follows unscaled time, as `menu` shows with three steps in two frames.
    // Clearing the flag ties `game` to the scaled clock.
    game.ignoreTimeScale = false;
    services().time().SetTimeScale(0.0);
    Quarters(2);
    EXPECT_FLOAT_EQ(menu.tweenFactor(), 0.75f);
    EXPECT_FLOAT_EQ(game.tweenFactor(), 0.0f);
    services().time().SetTimeScale(1.0);
    // The double step of the first frame was already spent at a delta of zero, so this frame adds
    // a single 0.25.
    Quarters(1);
    EXPECT_FLOAT_EQ(game.tweenFactor(), 0.25f);
}

// The start time is set by the first frame after enabling, not by SetEnabled itself. The tween is
// enabled again at 1.25 but the next frame is at 1.5, so it starts at 2.0. A start counted from
// the call would be 1.75 and would already move it in the second frame.
TEST_F(TweenerTest, ReEnablingWaitsTheDelayAgainFromTheCurrentFactor) {
    auto& tween = MakeTween();
    tween.delay = 0.5f;
    Quarters(4);  // starts at 0.75 unscaled; steps at 0.75 and 1.0
    EXPECT_FLOAT_EQ(tween.tweenFactor(), 0.5f);
    tween.SetEnabled(false);
    Quarters(1);
    tween.SetEnabled(true);
    Quarters(2);  // the new start is fixed at 1.5 + 0.5 = 2.0: nothing moves before it
    EXPECT_FLOAT_EQ(tween.tweenFactor(), 0.5f);
    Quarters(1);
    EXPECT_FLOAT_EQ(tween.tweenFactor(), 0.75f);
}

TEST_F(TweenerTest, PlayStepsAtOnceToggleDoesNotAndResetGoesToTheDirectionsStart) {
    auto& tween = MakeTween();
    // Disabled before the frame runs, the tween takes no step in it, yet the frame leaves a delta
    // of 0.25 for Play to use.
    tween.SetEnabled(false);
    Quarters(1);
    tween.Play();
    EXPECT_TRUE(tween.enabled());
    EXPECT_EQ(tween.applied.size(), 1u);
    EXPECT_FLOAT_EQ(tween.tweenFactor(), 0.25f);  // this frame's delta, not skipped

    tween.Toggle();  // factor above 0: turns round
    EXPECT_EQ(tween.applied.size(), 1u);
    EXPECT_EQ(tween.direction(), UITweener::Direction::Reverse);

    // Resetting applies the start factor through OnUpdate with isFinished false, so the target
    // shows the start at once and no finish is reported.
    tween.ResetToBeginning();
    EXPECT_FLOAT_EQ(tween.tweenFactor(), 1.0f);  // reverse starts at the end
    EXPECT_FLOAT_EQ(tween.last(), 1.0f);
    EXPECT_FALSE(tween.finishedLast());

    tween.SetTweenFactor(0.0f);
    tween.Toggle();  // at 0 it always goes forward
    EXPECT_EQ(tween.direction(), UITweener::Direction::Forward);
}

// The rate is read here without a step in between, so it must follow `duration` at once. Half a
// second gives 1 / 0.5 = 2, negative while playing in reverse. A duration of -1 gives a magnitude
// of 1000 and must not flip the direction.
TEST_F(TweenerTest, RateFollowsAChangedDurationAndKeepsItsSign) {
    auto& tween = MakeTween();
    EXPECT_FLOAT_EQ(tween.amountPerDelta(), 1.0f);
    tween.PlayReverse();
    tween.duration = 0.5f;
    EXPECT_FLOAT_EQ(tween.amountPerDelta(), -2.0f);
    tween.duration = -1.0f;
    EXPECT_FLOAT_EQ(tween.amountPerDelta(), -1000.0f);
}

// The numbers tell the order apart. Easing first gives 0.7071 and the curve doubles it to 1.4142;
// the curve first would give 1.0, which eases to 1.0. The result also shows that a factor above 1
// reaches OnUpdate unclamped.
TEST_F(TweenerTest, CurveIsAppliedAfterTheEasing) {
    auto& tween = MakeTween();
    tween.method = UITweener::Method::EaseOut;
    tween.animationCurve =
        engine::AnimationCurve({{0.0f, 0.0f, 2.0f, 2.0f}, {1.0f, 2.0f, 2.0f, 2.0f}});
    tween.Sample(0.5f, false);  // eased 0.7071, then doubled by the straight curve
    EXPECT_NEAR(tween.last(), 2.0f * 0.707107f, 1e-4f);
    tween.animationCurve = engine::AnimationCurve();  // no keys: no curve
    tween.Sample(0.5f, false);
    EXPECT_NEAR(tween.last(), 0.707107f, 1e-4f);
}

// --- finished notifications ---

struct Receiver : engine::Component, Trickfield::TweenMessageReceiver {
    std::vector<std::string> calls;
    const UITweener* from = nullptr;
    // False means that this component lacks the operation. True does not end the search: two
    // receivers on one object both get the call.
    bool CallTweenOperation(std::string_view operation, UITweener& tween) override {
        if (operation != "OnPopped") {
            return false;
        }
        calls.emplace_back(operation);
        from = &tween;
        return true;
    }
};

TEST_F(TweenerTest, FinishRaisesBothEventsWithCurrentSetThenCallsTheReceiver) {
    auto& tween = MakeTween();
    auto& receiverObject = scene().CreateObject("receiver");
    auto& receiver = receiverObject.AddComponent<Receiver>();
    auto& other = receiverObject.AddComponent<Receiver>();
    tween.eventReceiver = &receiverObject;
    tween.callWhenFinished = "OnPopped";

    std::vector<std::string> order;
    tween.onFinished.Add([&] {
        order.push_back("finished");
        EXPECT_EQ(UITweener::current, &tween);
    });
    tween.onFinishedOneShot.Add([&] { order.push_back("oneShot"); });
    // The rate is 4 per second, so the first step lands exactly on 1, which is no finish, and the
    // second step of the same frame goes past it.
    tween.duration = 0.25f;
    Quarters(1);
    EXPECT_EQ(order, (std::vector<std::string>{"finished", "oneShot"}));
    EXPECT_EQ(receiver.calls.size(), 1u);
    EXPECT_EQ(other.calls.size(), 1u);  // every component that has the operation
    EXPECT_EQ(receiver.from, &tween);
    EXPECT_EQ(UITweener::current, nullptr);

    // Play's own step brings the factor back to exactly 1, and the frame after it finishes the
    // tween. The one-shot listener was used up by the first finish, so only the lasting one is
    // heard again.
    tween.ResetToBeginning();
    tween.Play();
    Quarters(1);
    EXPECT_EQ(order, (std::vector<std::string>{"finished", "oneShot", "finished"}));
}

// While one tween is notifying, another that finishes still applies its last factor and disables
// itself, but raises no events. Its one-shot listener is not consumed and waits for a later
// finish.
TEST_F(TweenerTest, ATweenFinishingInsideAnotherTweensNotificationsStaysSilent) {
    auto& outer = MakeTween();
    auto& inner = MakeTween();
    inner.duration = 0.0f;
    inner.SetEnabled(false);
    int innerFinished = 0;
    int innerOneShot = 0;
    inner.onFinished.Add([&] { ++innerFinished; });
    inner.onFinishedOneShot.Add([&] { ++innerOneShot; });
    outer.duration = 0.25f;
    outer.onFinished.Add([&] { inner.Play(); });  // finishes at once, inside outer's raise

    Quarters(1);
    EXPECT_TRUE(inner.finishedLast());
    EXPECT_FALSE(inner.enabled());
    EXPECT_EQ(innerFinished, 0);
    EXPECT_EQ(innerOneShot, 0);

    inner.Play();  // on its own now: the kept one-shot listener fires
    EXPECT_EQ(innerFinished, 1);
    EXPECT_EQ(innerOneShot, 1);
    inner.Play();
    EXPECT_EQ(innerOneShot, 1);
}

TEST_F(TweenerTest, SetOnFinishedTakesOverOneFrameLaterAndDropsEveryEarlierListener) {
    auto& tween = MakeTween();
    tween.duration = 0.0f;
    tween.SetEnabled(false);
    std::vector<std::string> heard;
    tween.onFinished.Add([&] { heard.push_back("authored"); });

    tween.SetOnFinished([&] { heard.push_back("new"); });
    // With a duration of zero, Play finishes inside the call, so the listeners are heard before
    // any frame has run.
    tween.Play();  // same frame: the old listener still hears it
    EXPECT_EQ(heard, (std::vector<std::string>{"authored"}));

    Frames(1);
    tween.Play();
    EXPECT_EQ(heard, (std::vector<std::string>{"authored", "new"}));

    // The true makes the listener one-shot. It still replaces "new" after a frame, and the second
    // Play below adds nothing.
    tween.SetOnFinished([&] { heard.push_back("once"); }, true);
    Frames(1);
    tween.Play();
    tween.Play();
    EXPECT_EQ(heard, (std::vector<std::string>{"authored", "new", "once"}));
}

TEST_F(TweenerTest, AFinishInTheNextFramesUpdateStillReachesTheOldListener) {
    auto& tween = MakeTween();
    tween.duration = 0.001f;
    std::vector<std::string> heard;
    tween.onFinished.Add([&] { heard.push_back("old"); });
    tween.SetOnFinished([&] { heard.push_back("new"); });
    Frames(1);  // the tween's steps run before the routine that swaps the listener
    EXPECT_EQ(heard, (std::vector<std::string>{"old"}));
}

// --- Begin ---

TEST_F(TweenerTest, BeginReusesTheUngroupedTweenAndResetsIt) {
    // The grouped tween is added first, so Begin has to choose by group and not by position. Every
    // property that it must reset is then moved off its default on the ungrouped one.
    auto& object = scene().CreateObject("button");
    auto& grouped = object.AddComponent<Trickfield::TweenScale>();
    grouped.tweenGroup = 2;
    auto& plain = object.AddComponent<Trickfield::TweenScale>();
    plain.style = Style::PingPong;
    plain.SetTweenFactor(0.7f);
    plain.PlayReverse();
    plain.callWhenFinished = "Gone";
    plain.animationCurve = engine::AnimationCurve();
    plain.SetEnabled(false);

    auto* begun = Trickfield::TweenScale::Begin(object, 2.0f, glm::vec3(2.0f));
    ASSERT_EQ(begun, &plain);
    EXPECT_EQ(begun->style, Style::Once);
    EXPECT_FLOAT_EQ(begun->duration, 2.0f);
    EXPECT_FLOAT_EQ(begun->tweenFactor(), 0.0f);
    EXPECT_EQ(begun->direction(), UITweener::Direction::Forward);
    EXPECT_TRUE(begun->callWhenFinished.empty());
    // The emptied curve is replaced by a two-key one, so a curve left from earlier use cannot
    // shape the new run.
    EXPECT_EQ(begun->animationCurve.length(), 2u);
    EXPECT_TRUE(begun->enabled());

    // A tween in another group is not reused: Begin adds a second TweenScale in group 0 and leaves
    // the first in place.
    auto& lone = scene().CreateObject("lone");
    lone.AddComponent<Trickfield::TweenScale>().tweenGroup = 1;
    auto* added = UITweener::Begin<Trickfield::TweenScale>(lone, 1.0f);
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->tweenGroup, 0);
    EXPECT_EQ(lone.components().size(), 2u);
}

// After Destroy the object can still be referred to here but takes no new components. Begin then
// returns null, so its result needs a check when the target may be dying.
TEST_F(TweenerTest, BeginOnADyingObjectLogsAndReturnsNone) {
    auto& object = scene().CreateObject("doomed");
    scene().Destroy(object);
    EXPECT_EQ(UITweener::Begin<Trickfield::TweenScale>(object, 1.0f), nullptr);
    ASSERT_FALSE(logLines_.empty());
    EXPECT_EQ(logLines_.back(), "Unable to add TweenScale to doomed");
}

}  // namespace
