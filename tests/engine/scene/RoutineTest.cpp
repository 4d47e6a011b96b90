/*
 * Checks when coroutine routines run, wait, stop and free their locals. StartRoutine runs the body
 * at once up to its first wait; afterwards each frame calls the Updates first and then resumes the
 * routines whose wait is over. Routines and updates write into the same journal on the host
 * component, so their order can be compared, and a counter raised by a destructor shows when a
 * coroutine's frame is gone. The timed tests count frames, thirty of them making up half a second.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/time/Time.h"

namespace {

using engine::NextFrame;
using engine::Routine;
using engine::WaitRealSeconds;
using engine::WaitSeconds;
using engine::WaitUntil;

// Its journal mixes "update" entries with those of the routines, which shows which came first
// within a frame.
struct Host : engine::Component {
    std::vector<std::string> journal;
    int updates = 0;
    void Update() override {
        ++updates;
        journal.push_back("update");
    }
};

// Destruction of a routine's frame is observable through a local's destructor.
struct Sentinel {
    // Points at a counter in the test's body, so the routine holding it must be gone before the
    // test returns.
    int* destroyed;
    // Runs when the body finishes and also when the routine is stopped at a wait, but not if the
    // body never began, for then there is no Sentinel.
    ~Sentinel() { ++*destroyed; }
};

class RoutineTest : public EngineFixture {
protected:
    Host& host = scene().CreateObject("host").AddComponent<Host>();
};

// With a count of 2 it writes "step 0" at the start, "step 1" in the first frame and "done" in the
// second.
Routine Steps(Host& host, int count) {
    for (int i = 0; i < count; ++i) {
        host.journal.push_back("step " + std::to_string(i));
        co_await NextFrame();
    }
    host.journal.push_back("done");
}

TEST_F(RoutineTest, StartRunsToTheFirstWaitAndResumesAfterUpdates) {
    host.StartRoutine(Steps(host, 2));
    EXPECT_EQ(host.journal, (std::vector<std::string>{"step 0"}));
    Frames(2);
    EXPECT_EQ(host.journal,
              (std::vector<std::string>{"step 0", "update", "step 1", "update", "done"}));
}

// Starts a routine from inside its first Update.
struct StartsInUpdate : engine::Component {
    std::vector<std::int64_t> resumedAt;
    bool started = false;
    void Update() override {
        if (!started) {
            started = true;
            StartRoutine(Run());
        }
    }
    Routine Run() {
        co_await NextFrame();
        resumedAt.push_back(time().frameCount());
        // A wait of zero seconds still gives up the rest of this pass, so the two recorded frame
        // numbers differ by one.
        co_await WaitSeconds(0.0);
        resumedAt.push_back(time().frameCount());
    }
};

TEST_F(RoutineTest, AWaitBegunDuringTheUpdatesLastsIntoTheNextFrame) {
    auto& starter = scene().CreateObject("starter").AddComponent<StartsInUpdate>();
    Frames(1);
    // The frame in which the routine was started. Routines are resumed after the Updates of that
    // same frame, and a wait begun a moment earlier must not count as over by then.
    const std::int64_t first = services().time().frameCount();
    EXPECT_TRUE(starter.resumedAt.empty());
    Frames(2);
    EXPECT_EQ(starter.resumedAt, (std::vector<std::int64_t>{first + 1, first + 2}));
}

Routine Waits(Host& host, double seconds, bool real) {
    if (real) {
        co_await WaitRealSeconds(seconds);
    } else {
        co_await WaitSeconds(seconds);
    }
    // The number of updates serves as the frame number. The host updates before routines resume,
    // so the current frame is already counted.
    host.journal.push_back("woke at frame " + std::to_string(host.updates));
}

TEST_F(RoutineTest, WaitSecondsEndsOnTheFirstFrameThatReachesItsEnd) {
    host.StartRoutine(Waits(host, 0.5, false));
    // After 29 frames 29/60 of a second has passed, just short of 0.5; the thirtieth frame reaches
    // it.
    Frames(29);
    EXPECT_EQ(host.journal.back(), "update");
    Frames(1);
    EXPECT_EQ(host.journal.back(), "woke at frame 30");
}

TEST_F(RoutineTest, GameTimeWaitsStretchWithTheTimeScaleButRealTimeWaitsDoNot) {
    services().time().SetTimeScale(0.5);
    host.StartRoutine(Waits(host, 0.5, false));
    // At half speed a frame adds 1/120 of a second of game time, so 0.5 seconds takes 60 frames
    // instead of 30.
    Frames(59);
    EXPECT_EQ(host.journal.back(), "update");
    Frames(1);
    EXPECT_EQ(host.journal.back(), "woke at frame 60");

    host.journal.clear();
    // Game time now stands still, but frames and updates go on. The real-time wait ends after 30
    // more frames, at update 90.
    services().time().SetTimeScale(0.0);
    const int before = host.updates;
    host.StartRoutine(Waits(host, 0.5, true));
    Frames(30);
    EXPECT_EQ(host.journal.back(), "woke at frame " + std::to_string(before + 30));
}

Routine StopsItself(Host& host, int& destroyed) {
    Sentinel sentinel{&destroyed};
    host.journal.push_back("before stop");
    co_await NextFrame();
    // The coroutine is running at this moment, so its code carries on to the next wait; from there
    // it is not resumed.
    host.StopRoutine("self");
    host.journal.push_back("after stop, same resumption");
    co_await NextFrame();
    host.journal.push_back("never");
}

TEST_F(RoutineTest, StoppingTheRunningRoutineFromInsideNeverResumesIt) {
    int destroyed = 0;
    host.StartRoutine(StopsItself(host, destroyed), "self");
    // The first frame reaches the stop; the other two would resume the routine if it were still
    // alive.
    Frames(3);
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(std::count(host.journal.begin(), host.journal.end(), "never"), 0);
    EXPECT_NE(std::find(host.journal.begin(), host.journal.end(), "after stop, same resumption"),
              host.journal.end());
    EXPECT_FALSE(host.IsRoutineRunning("self"));
}

Routine StopsEverything(Host& host) {
    // Called while StartRoutine is still running the body, before the caller has received the
    // handle. The routine must count as started already, or this stop would miss it.
    host.StopAllRoutines();
    host.journal.push_back("stopped all during start");
    co_await NextFrame();
    host.journal.push_back("never");
}

TEST_F(RoutineTest, StopAllFromInsideTheSynchronousStart) {
    const auto handle = host.StartRoutine(StopsEverything(host));
    // The handle comes back for a routine that is already over.
    EXPECT_FALSE(services().routines().IsRunning(handle));
    Frames(2);
    EXPECT_EQ(std::count(host.journal.begin(), host.journal.end(), "never"), 0);
}

// The tag is taken by value so that the coroutine's frame owns a copy. A reference to the caller's
// temporary string would dangle after the first wait.
Routine Forever(Host& host, std::string tag, int& destroyed) {
    Sentinel sentinel{&destroyed};
    for (;;) {
        host.journal.push_back(tag);
        co_await NextFrame();
    }
}

TEST_F(RoutineTest, StopByHandleAndByName) {
    int destroyed = 0;
    const auto a = host.StartRoutine(Forever(host, "a", destroyed), "named");
    host.StartRoutine(Forever(host, "b", destroyed), "named");
    const auto c = host.StartRoutine(Forever(host, "c", destroyed), "other");
    // Two routines share the name "named". The handle picks out one of them, and the later stop by
    // name ends the one that is left. The counter rises at once, without a frame in between.
    host.StopRoutine(a);
    EXPECT_EQ(destroyed, 1);
    host.StopRoutine("named");
    EXPECT_EQ(destroyed, 2);
    EXPECT_TRUE(services().routines().IsRunning(c));
    host.StopAllRoutines();
    EXPECT_EQ(destroyed, 3);
}

TEST_F(RoutineTest, DeactivationStopsRoutinesButDisablingTheComponentDoesNot) {
    int destroyed = 0;
    host.StartRoutine(Forever(host, "tick", destroyed));
    host.SetEnabled(false);
    Frames(2);
    // One tick from the start and one from each of the two frames.
    EXPECT_EQ(std::count(host.journal.begin(), host.journal.end(), "tick"), 3);

    host.gameObject().SetActive(false);
    EXPECT_EQ(destroyed, 1);
    host.gameObject().SetActive(true);
    Frames(2);
    // Still 3: the routine was destroyed when the object was switched off, and switching it on
    // again does not restart it.
    EXPECT_EQ(std::count(host.journal.begin(), host.journal.end(), "tick"), 3);
}

TEST_F(RoutineTest, StartingOnAnInactiveObjectLogsAnErrorAndDoesNothing) {
    int destroyed = 0;
    host.gameObject().SetActive(false);
    // The coroutine exists before StartRoutine can refuse it, but its body waits to be run.
    // Dropping it therefore destroys no Sentinel and writes nothing to the journal.
    const auto handle = host.StartRoutine(Forever(host, "tick", destroyed));
    EXPECT_FALSE(handle);
    EXPECT_EQ(destroyed, 0);  // the body never began
    EXPECT_TRUE(host.journal.empty());
    host.gameObject().SetActive(true);
    Frames(2);
    EXPECT_EQ(std::count(host.journal.begin(), host.journal.end(), "tick"), 0);
    ASSERT_EQ(logLines_.size(), 1u);
    EXPECT_NE(logLines_[0].find("inactive"), std::string::npos);
}

Routine Inner(Host& host, int& destroyed) {
    Sentinel sentinel{&destroyed};
    host.journal.push_back("inner start");
    co_await NextFrame();
    host.journal.push_back("inner end");
}

// Awaits two separate coroutines one after the other, each with a Sentinel of its own.
Routine Outer(Host& host, int& destroyed) {
    host.journal.push_back("outer start");
    co_await Inner(host, destroyed);
    host.journal.push_back("outer resumed");
    co_await Inner(host, destroyed);
    host.journal.push_back("outer end");
}

TEST_F(RoutineTest, NestedRoutineResumesItsCallerWhenDone) {
    int destroyed = 0;
    host.StartRoutine(Outer(host, destroyed));
    EXPECT_EQ(host.journal, (std::vector<std::string>{"outer start", "inner start"}));
    host.journal.clear();
    Frames(1);
    // One pass finishes the first inner routine, resumes the caller and runs the second inner one
    // up to its wait. The caller loses no frame between the two.
    EXPECT_EQ(host.journal,
              (std::vector<std::string>{"update", "inner end", "outer resumed", "inner start"}));
    Frames(1);
    EXPECT_EQ(host.journal.back(), "outer end");
    EXPECT_EQ(destroyed, 2);
}

TEST_F(RoutineTest, StoppingTheOuterRoutineDestroysTheNestedOne) {
    int destroyed = 0;
    host.StartRoutine(Outer(host, destroyed), "outer");
    host.StopRoutine("outer");
    // Only the inner routine holds a Sentinel, so this count shows that the nested coroutine was
    // freed along with its caller, and at once.
    EXPECT_EQ(destroyed, 1);
    Frames(2);
    EXPECT_EQ(std::count(host.journal.begin(), host.journal.end(), "inner end"), 0);
}

// The nested routine stops the whole routine (here by hiding the object) and then ends: the
// caller must not carry on past its `co_await`, not even within the same pass.
Routine HidesItsObject(Host& host, int& destroyed) {
    Sentinel sentinel{&destroyed};
    co_await NextFrame();
    host.gameObject().SetActive(false);
    host.journal.push_back("inner hid the object");
}

Routine CallsHidesItsObject(Host& host, int& destroyed) {
    Sentinel sentinel{&destroyed};
    co_await HidesItsObject(host, destroyed);
    host.journal.push_back("outer went on");
    co_await NextFrame();
    host.journal.push_back("outer resumed");
}

TEST_F(RoutineTest, CallerOfANestedRoutineThatStoppedItDoesNotGoOn) {
    int destroyed = 0;
    host.StartRoutine(CallsHidesItsObject(host, destroyed));
    Frames(1);
    EXPECT_EQ(host.journal, (std::vector<std::string>{"update", "inner hid the object"}));
    // One Sentinel each in caller and nested routine: both frames have been freed.
    EXPECT_EQ(destroyed, 2);
    // A caller that was merely paused would go on now that the object is active again.
    host.gameObject().SetActive(true);
    Frames(2);
    EXPECT_EQ(std::count(host.journal.begin(), host.journal.end(), "outer resumed"), 0);
    EXPECT_EQ(services().routines().ActiveCount(), 0u);
}

Routine EndsAtOnce(int& count) {
    ++count;
    // Without a co_return or co_await this would not be a coroutine at all.
    co_return;
}

Routine AwaitsManyThatEndAtOnce(Host& host, int& count) {
    for (int i = 0; i < 100000; ++i) {
        co_await EndsAtOnce(count);
    }
    host.journal.push_back("all ended");
}

Routine Deepest(Host& host) {
    co_await NextFrame();
    host.journal.push_back("deepest end");
}

Routine Middle(Host& host) {
    co_await Deepest(host);
    host.journal.push_back("middle end");
}

Routine Top(Host& host) {
    co_await Middle(host);
    host.journal.push_back("top end");
}

// Control goes back to a caller by plain returns: a child that ends without waiting lets its
// caller go straight on (a long loop of them must not deepen the stack), and a chain of nested
// routines that all end in one pass resumes every caller in that same pass.
TEST_F(RoutineTest, NestedRoutinesThatEndAtOnceOrTogetherHandControlBack) {
    int count = 0;
    host.StartRoutine(AwaitsManyThatEndAtOnce(host, count));
    // The whole loop has run inside StartRoutine, without a single frame.
    EXPECT_EQ(count, 100000);
    EXPECT_EQ(host.journal, (std::vector<std::string>{"all ended"}));

    host.journal.clear();
    host.StartRoutine(Top(host));
    EXPECT_TRUE(host.journal.empty());
    Frames(1);
    EXPECT_EQ(host.journal,
              (std::vector<std::string>{"update", "deepest end", "middle end", "top end"}));
    EXPECT_EQ(services().routines().ActiveCount(), 0u);
}

TEST_F(RoutineTest, WaitUntilChecksEveryFrameFromTheNext) {
    bool open = true;
    // The host and the flag come in as parameters, which the coroutine's frame keeps. Captures
    // would stay in the lambda object and be lost if it went away before the routine.
    auto routine = [](Host& h, bool& flag) -> Routine {
        co_await WaitUntil([&flag] { return flag; });
        h.journal.push_back("through at " + std::to_string(h.updates));
    };
    open = false;
    host.StartRoutine(routine(host, open));
    // Three checks find the flag false. It is set between frames and noticed in the fourth, hence
    // "through at 4".
    Frames(3);
    open = true;
    Frames(1);
    EXPECT_EQ(host.journal.back(), "through at 4");
}

TEST_F(RoutineTest, DelayedCallsSurviveDeactivationAndDieWithTheComponent) {
    int calls = 0;
    host.Schedule("tick", 0.5, [&] { ++calls; });
    // A second call under the same name is added to the first rather than replacing it: both fire,
    // and `calls` becomes 2.
    host.Schedule("tick", 0.5, [&] { ++calls; });
    // Adds 100, so that a failed cancellation could not be mistaken for one of the other calls.
    host.Schedule("cancelled", 0.1, [&] { calls += 100; });
    host.CancelScheduled("cancelled");
    host.gameObject().SetActive(false);
    // The delay runs on although the object is inactive, unlike a routine, which would have been
    // stopped.
    Frames(29);
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(host.IsScheduled("tick"));
    Frames(1);
    EXPECT_EQ(calls, 2);
    EXPECT_FALSE(host.IsScheduled("tick"));

    host.Schedule("late", 0.1, [&] { ++calls; });
    scene().Destroy(host.gameObject());
    // The call was due after about six frames, but the object is destroyed at the end of the
    // first, so `calls` stays at 2.
    Frames(20);
    EXPECT_EQ(calls, 2);
}

}  // namespace
