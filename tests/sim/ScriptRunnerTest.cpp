/*
 * Runs script commands against the small scene of SimFixture and judges them by the failure they
 * return, the error output, the simulated clock and the transcript. `Script` takes several lines
 * and gives an exit code; `Run` takes one command and gives its failure, or nullopt when it
 * passes. Within a test the clock, the scene and the log cursor carry over from one call to the
 * next, so the order of the calls matters. Input and clicks often show their effect a frame later,
 * which is why many scripts follow them with `frames 1`.
 */
#include <cmath>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "SimFixture.h"
#include "app/sim/core/SceneQuery.h"
#include "engine/audio/AudioClipLoader.h"
#include "engine/input/KeyCode.h"
#include "engine/ui/Image.h"

namespace {

using Trickfield::InputAction;

class ScriptRunnerTest : public SimFixture {};

TEST_F(ScriptRunnerTest, ChecksNamesAndArgumentCountsBeforeRunningAnything) {
    EXPECT_EQ(Script("wait 1\nswipe up\nfrobnicate\n"), 1);
    EXPECT_NE(err_.str().find("line 3: unknown command 'frobnicate'"), std::string::npos);
    EXPECT_EQ(sim_->now(), 0.0);  // the wait on line 1 never ran

    EXPECT_EQ(Script("tap\nclick\n"), 1);
    EXPECT_NE(err_.str().find("line 2: click takes 1 to 2 argument(s), not 0"), std::string::npos);
}

TEST_F(ScriptRunnerTest, BadArgumentsFailWithTheirLine) {
    // The number after a button name needs its `#` and counts from 1, so both `2` and `#0` are
    // refused. Frames must be whole, and a wait can't be negative.
    const char* lines[] = {
        "wait soon",   "wait -1",         "frames 1.5",           "swipe sideways",
        "circle cw",   "tilt left",       "focus away",           "click PracticeBtn 2",
        "click Go #0", "wait-input jump", "expect-state Dancing", "expect-points many"};
    for (const char* line : lines) {
        SCOPED_TRACE(line);
        EXPECT_TRUE(Run(line).has_value());
    }
    EXPECT_EQ(Script("wait 0.5\n\n# a comment\nexpect-state Pause\n"), 1);
    EXPECT_NE(err_.str().find("line 4: expect-state: the game state is MainMenu"),
              std::string::npos);
}

TEST_F(ScriptRunnerTest, TimeMovesInWholeFramesAt60PerSecond) {
    EXPECT_EQ(Run("wait 1"), std::nullopt);
    EXPECT_DOUBLE_EQ(sim_->now(), 1.0);
    // 0.01 s is 0.6 of a frame and is rounded up to 1. With the 60 frames before and the 3 after,
    // the count comes to 64, and `wait 0` adds nothing.
    EXPECT_EQ(Run("wait 0.01"), std::nullopt);  // a part of a frame is a whole frame
    EXPECT_EQ(Run("frames 3"), std::nullopt);
    EXPECT_EQ(sim_->engine().time().frameCount(), 64);
    EXPECT_EQ(Run("wait 0"), std::nullopt);
    EXPECT_EQ(sim_->engine().time().frameCount(), 64);
}

TEST_F(ScriptRunnerTest, AClickReachesThePanelAndTheTranscriptShowsWhatFollowed) {
    EXPECT_TRUE(Logged("state MainMenu"));
    EXPECT_TRUE(Logged("screen HomeScreen shown"));
    // The extra frame lets the result screen's Update run once. It writes "0 s", because 1/60 s is
    // cut down to whole seconds.
    EXPECT_EQ(Script("click PracticeBtn\nframes 1\n"), 0) << err_.str();
    const char* expected[] = {
        "click canvas/HomeScreen/PracticeBtn",
        "store TotalScore = 300",
        "state PracticeScreen",
        "analytics action button_tapped {tap: \"practice\"}",
        "sound UI_button_click on Sfx volume 0.5 one-shot",
        "screen ResultScreen shown",
        "screen HomeScreen hidden",
        "text canvas/ResultScreen/counter \"0 s\"",
    };
    // Logged looks through the whole transcript, so this checks that the lines are there, not
    // their order.
    for (const char* line : expected) {
        EXPECT_TRUE(Logged(line)) << line << "\n" << Transcript();
    }
    // One frame has passed already, so the clock ends a frame beyond 2 s and the label has reached
    // "2 s".
    EXPECT_EQ(Script("wait 2\n"), 0);
    EXPECT_TRUE(Logged("text canvas/ResultScreen/counter \"2 s\"")) << Transcript();
    // The events also reach the game's own queue in the data folder, as on a device.
    std::ifstream queue(data_.path() / "analytics_queue.jsonl");
    // The parentheses around the first iterator keep this from being read as a function
    // declaration.
    const std::string queued((std::istreambuf_iterator<char>(queue)),
                             std::istreambuf_iterator<char>());
    EXPECT_NE(queued.find("\"practice\""), std::string::npos) << queued;
    EXPECT_EQ(Script("expect-store TotalScore 300\nexpect-state PracticeScreen\n"
                     "expect-active ResultScreen\nexpect-inactive HomeScreen\n"),
              0)
        << err_.str();
}

TEST_F(ScriptRunnerTest, ClickPrefersObjectNamesThenCaptionsAndCountsWithK) {
    // GoA and GoB carry the caption "Go", but an object has that very name, so it wins. Clicking
    // it changes nothing in the scene, and the later lines still find the home screen.
    EXPECT_EQ(Run("click Go"), std::nullopt);
    EXPECT_TRUE(Logged("click canvas/HomeScreen/Go")) << Transcript();
    EXPECT_EQ(Run("click \"Not the caption\""), std::nullopt);  // the caption of "Go"
    // Looks at the last line because the first click has already logged the same text, which
    // Logged would find again.
    EXPECT_EQ(sim_->transcript().lines().back().text, "click canvas/HomeScreen/Go");

    // "Practice" is the caption of an interactable and a locked button: only the first counts.
    EXPECT_EQ(Run("click Practice #2"), "only 1 button(s) match \"Practice\"");
    EXPECT_EQ(Run("click Nothing"), "no active, interactable button named or showing \"Nothing\"");
    // The object exists but is not interactable, so it is reported like a missing one.
    EXPECT_EQ(Run("click LockedBtn"),
              "no active, interactable button named or showing \"LockedBtn\"");
}

TEST_F(ScriptRunnerTest, ClickByCaptionPicksTheKthInSceneOrder) {
    // The object named "Go" wins over the captions, so ask for a caption no object is named.
    for (engine::SceneObject* object :
         sim::SceneQuery::ActiveObjectsNamed(sim_->engine().scene(), "Go")) {
        // Without an active object of that name, the search falls back to the captions and finds
        // GoA, then GoB. `#2` picks GoB, and no number means the first.
        object->SetActive(false);
    }
    EXPECT_EQ(Run("click Go #2"), std::nullopt);
    EXPECT_TRUE(Logged("click canvas/HomeScreen/GoB")) << Transcript();
    EXPECT_EQ(Run("click Go"), std::nullopt);
    EXPECT_TRUE(Logged("click canvas/HomeScreen/GoA")) << Transcript();
}

TEST_F(ScriptRunnerTest, ClickTapsTheButtonWhereItIsShownAndSaysWhatWouldTakeATapInstead) {
    engine::Scene& scene = sim_->engine().scene();
    engine::SceneObject* home = scene.Find("HomeScreen");
    ASSERT_NE(home, nullptr);
    // A picture that stops touches, over PracticeBtn (at 540, 1560) only.
    engine::SceneObject& cover = scene.CreateUIObject("cover", &home->transform());
    // Uses the same offset as PracticeBtn, the first button of the column. The canvas centre is at
    // (540, 960), so 600 up gives y = 1560. The cover is created after the buttons and therefore
    // takes the tap before they do.
    cover.rectTransform()->anchoredPosition = {0.0f, 600.0f};
    cover.AddComponent<engine::Image>().raycastTarget = true;
    EXPECT_EQ(Run("click PracticeBtn"),
              "canvas/HomeScreen/PracticeBtn is covered: a tap at (540, 1560) would reach "
              "canvas/HomeScreen/cover");
    EXPECT_FALSE(Logged("click canvas/HomeScreen/PracticeBtn")) << "no click is announced";

    // 960 + 3000 = 3960, far above the 1920 pixels of the screen.
    scene.Find("GoA")->rectTransform()->anchoredPosition = {0.0f, 3000.0f};
    EXPECT_EQ(Run("click GoA"), "canvas/HomeScreen/GoA is off screen at (540, 3960)");
    EXPECT_EQ(Run("click GoB"), std::nullopt) << "the others are in reach";

    // A finger placed by hand hits whatever lies there.
    cover.SetActive(false);
    // Unlike `click`, this names no button and doesn't fail over what is under the finger. The
    // button is hit because the cover is now off, and the state is checked after one more frame.
    EXPECT_EQ(Run("tap-at 540 1560"), std::nullopt);
    EXPECT_EQ(Run("frames 1"), std::nullopt);
    EXPECT_EQ(Run("expect-state PracticeScreen"), std::nullopt) << Transcript();
}

TEST_F(ScriptRunnerTest, FingerCommandsCheckTheirWords) {
    // Pixels count from 0, so 1919 is the highest y and 1920 is already off the screen. A drag
    // needs an end point, and a duration, if given, must be a number above 0.
    const char* bad[] = {"tap-at 540 north", "tap-at -1 10",     "tap-at 540 1920",
                         "drag 0 0 10",      "drag 0 0 10 10 0", "drag 0 0 10 10 soon",
                         "scroll list far",  "scroll list"};
    for (const char* line : bad) {
        SCOPED_TRACE(line);
        EXPECT_TRUE(Run(line).has_value());
    }
    EXPECT_EQ(Run("tap-at 1080 5"), "(1080, 5) is off the screen, which is 1080 x 1920 pixels");
    EXPECT_EQ(Run("scroll Nothing 100"),
              "no active scroll view on or below an object named \"Nothing\"");
    EXPECT_EQ(Run("drag 100 100 900 1800 0.5"), std::nullopt);
    // 0.5 s at 60 frames a second is 30 frames of movement; with one down and one up that makes
    // 32.
    EXPECT_DOUBLE_EQ(sim_->now(), 32.0 / 60.0) << "a frame down, 30 moving, a frame up";
}

TEST_F(ScriptRunnerTest, ChecksPassAndFailOnTheSceneAsItIs) {
    struct Case {
        const char* line;
        bool passes;
    };
    // These are checks that leave the scene alone, so the cases don't depend on each other. The
    // two interactable checks both fail for "Nothing": a button that can't be found is neither
    // usable nor locked, and a misspelt name can't pass as locked. Text on an inactive object
    // counts as not shown.
    const Case cases[] = {
        {"expect-text Practice", true},
        {"expect-text Secret", false},  // on an inactive object
        {"expect-no-text Secret", true},
        {"expect-no-text Go", false},
        {"expect-no-text \"Not the caption\"", false},
        {"expect-active PracticeBtn", true},
        {"expect-active hiddenThing", false},
        {"expect-inactive hiddenThing", true},
        {"expect-inactive ResultScreen", true},
        {"expect-inactive GoA", false},
        {"expect-interactable PracticeBtn", true},
        {"expect-interactable LockedBtn", false},
        {"expect-not-interactable LockedBtn", true},
        {"expect-not-interactable PracticeBtn", false},
        {"expect-interactable Nothing", false},
        {"expect-not-interactable Nothing", false},
        {"expect-state MainMenu", true},
        {"expect-state PracticeScreen", false},
        {"expect-input none", true},
        {"expect-input tap", false},
        {"expect-points 250", true},
        {"expect-points 0", false},
        {"expect-no-store TotalScore", true},
        {"expect-store TotalScore", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // A command that returns no failure has passed.
        EXPECT_EQ(!Run(c.line).has_value(), c.passes);
    }
}

TEST_F(ScriptRunnerTest, StoreChecksCompareTheStoredValueAsText) {
    // Writes to the settings directly, without a script command. The transcript still records the
    // changes, as the checks at the end show.
    sim_->engine().settings().SetFloat("MusicVolume", 0.25f);
    sim_->engine().settings().SetString("Name", "two words");
    EXPECT_EQ(Run("expect-store MusicVolume 0.25"), std::nullopt);
    // Another spelling of the same number matches, while a word that is no number fails with the
    // stored value in the message.
    EXPECT_EQ(Run("expect-store MusicVolume 0.250"), std::nullopt);
    EXPECT_EQ(Run("expect-store MusicVolume 0.5"), "MusicVolume holds 0.25");
    EXPECT_EQ(Run("expect-store MusicVolume loud"), "MusicVolume holds 0.25");
    EXPECT_EQ(Run("expect-store Name \"two words\""), std::nullopt);
    EXPECT_EQ(Run("expect-no-store Name"), "Name is stored: \"two words\"");
    // Stored strings are logged in quotes and numbers without them.
    EXPECT_TRUE(Logged("store MusicVolume = 0.25"));
    EXPECT_TRUE(Logged("store Name = \"two words\""));
    sim_->engine().settings().DeleteKey("Name");
    EXPECT_TRUE(Logged("store Name deleted"));
}

TEST_F(ScriptRunnerTest, LogChecksConsumeTheTranscriptInOrder) {
    // The home screen was shown once at the start. The first check moves the log cursor past that
    // line, so the second finds nothing, although the text is still in the transcript.
    EXPECT_EQ(Script("expect-log \"screen HomeScreen shown\"\n"
                     "expect-log \"screen HomeScreen shown\"\n"),
              1);
    EXPECT_NE(err_.str().find("line 2: expect-log: no line after the log cursor contains"),
              std::string::npos);

    // The label changes to "3 s" when the clock reaches 3 s. The tolerance allows one frame, plus
    // a little for rounding.
    EXPECT_EQ(Script("click PracticeBtn\nwait-log \"counter \\\"3 s\\\"\" 5\n"), 0) << err_.str();
    EXPECT_NEAR(sim_->now(), 3.0, 1.0 / 60.0 + 1e-9);
    // The cursor is kept between scripts. The result screen sets its label on every frame, but an
    // unchanged text is not logged again, so this wait runs its full second and the clock goes
    // from 3 to 4.
    EXPECT_EQ(Script("wait-log \"counter \\\"3 s\\\"\" 1\n"), 1);  // consumed already
    EXPECT_NE(err_.str().find("within 1.000 s"), std::string::npos);
    EXPECT_NEAR(sim_->now(), 4.0, 1.0 / 60.0 + 1e-9);
}

// Sets the expected input once the game time has come.
struct InputAsker : engine::Component {
    double at = 0.0;
    InputAction input = InputAction::none;
    void Update() override {
        // From that time on the value is set on every frame, not just once.
        if (time().time() >= at) {
            Trickfield::SwipeController::expectedInput = input;
        }
    }
};

TEST_F(ScriptRunnerTest, WaitInputRunsUntilTheGameplayAsksOrGivesUp) {
    auto& asker = sim_->engine().scene().CreateObject("asker").AddComponent<InputAsker>();
    asker.at = 1.5;
    asker.input = InputAction::shake;
    // The first wait uses up its 1 s before the asker acts at 1.5 s. The next one has no limit
    // given and goes on from there, so it ends after about half a second more.
    EXPECT_EQ(Run("wait-input shake 1"), "the expected input is still none after 1.000 s");
    EXPECT_EQ(Run("wait-input shake"), std::nullopt);
    EXPECT_NEAR(sim_->now(), 1.5, 1.0 / 60.0 + 1e-9);
    EXPECT_EQ(Run("expect-input shake"), std::nullopt);
}

TEST_F(ScriptRunnerTest, DoExpectedGivesTheRecognisersWhatTheyWaitFor) {
    std::vector<InputAction> reported;
    // Both handlers write to the same list, so one check serves swipes, taps and shakes alike.
    const auto swipes = Trickfield::SwipeController::InputEvent.Add(
        [&](InputAction action) { reported.push_back(action); });
    const auto shakes = Trickfield::InputDetector::OnDeviceShake.Add(
        [&] { reported.push_back(InputAction::shake); });
    EXPECT_EQ(Run("frames 2"), std::nullopt);  // the recogniser measures the screen first

    const InputAction inputs[] = {
        InputAction::swipeUp,       InputAction::swipeDown,      InputAction::swipeLeft,
        InputAction::swipeRight,    InputAction::swipeUpLeft,    InputAction::swipeUpRight,
        InputAction::swipeDownLeft, InputAction::swipeDownRight, InputAction::swipeCircle,
        InputAction::tap,           InputAction::shake,
    };
    for (const InputAction input : inputs) {
        SCOPED_TRACE(std::string(Trickfield::ToString(input)));
        // Leaves only what this input causes, so a late report from the one before can't pass for
        // it.
        reported.clear();
        Trickfield::SwipeController::expectedInput = input;
        EXPECT_EQ(Run("do-expected"), std::nullopt);
        ASSERT_FALSE(reported.empty());
        // Looks at the first report alone; further ones for the same gesture don't fail the test.
        EXPECT_EQ(reported.front(), input);
        Trickfield::SwipeController::expectedInput = InputAction::none;
        EXPECT_EQ(Run("wait 0.6"), std::nullopt);  // clear of the shake interval
    }
    Trickfield::SwipeController::expectedInput = InputAction::none;
    // With nothing expected the command fails instead of doing nothing, so a script that is out of
    // step with the game stops here.
    EXPECT_EQ(Run("do-expected"), "the gameplay expects no input now (none)");
    // The events are static and outlast this test, while the handlers refer to the local
    // `reported`. They must be gone before it is.
    Trickfield::SwipeController::InputEvent.Remove(swipes);
    Trickfield::InputDetector::OnDeviceShake.Remove(shakes);
}

// Keeps what each frame's input looked like, and what the app was told.
struct InputSpy : engine::Component {
    // Counts the frames on which the key goes down, so a press held over several frames counts
    // once.
    int backPresses = 0;
    float tiltX = 0.0f;
    int maxTouches = 0;
    std::vector<std::string> appEvents;
    void Update() override {
        // Reads the input once a frame. The tilt is the latest value, while the touch count keeps
        // its maximum, so a finger that has since been lifted still shows.
        backPresses += input().GetKeyDown(engine::KeyCode::Escape) ? 1 : 0;
        tiltX = input().acceleration().x;
        maxTouches = std::max(maxTouches, static_cast<int>(input().touchCount()));
    }
    void OnApplicationFocus(bool focused) override {
        appEvents.push_back(focused ? "focus gained" : "focus lost");
    }
    void OnApplicationPause(bool paused) override {
        appEvents.push_back(paused ? "paused" : "resumed");
    }
};

TEST_F(ScriptRunnerTest, DeviceCommandsReachTheInput) {
    auto& spy = sim_->engine().scene().CreateObject("spy").AddComponent<InputSpy>();
    // The commands are followed by frames because the spy sees input in its Update alone.
    EXPECT_EQ(Script("back\nframes 2\ntilt 0.5\nframes 1\nhold 0.5\n"), 0) << err_.str();
    EXPECT_EQ(spy.backPresses, 1);
    EXPECT_FLOAT_EQ(spy.tiltX, 0.5f);
    EXPECT_EQ(spy.maxTouches, 1);
    EXPECT_EQ(Script("shake\nframes 1\n"), 0);
    EXPECT_FLOAT_EQ(spy.tiltX, 0.5f);  // the tilt comes back after the shake

    EXPECT_EQ(Script("focus lost\npause\nresume\nfocus gained\n"), 0) << err_.str();
    const std::vector<std::string> told = {"focus lost", "paused", "resumed", "focus gained"};
    // Comparing the whole list catches a missing, repeated or misplaced call.
    EXPECT_EQ(spy.appEvents, told);
}

TEST_F(ScriptRunnerTest, ButtonsAndLabelsListWhatIsActive) {
    // Locked buttons are listed too, although `click` refuses them. Objects that are inactive, or
    // below an inactive one, are left out.
    EXPECT_EQ(Script("buttons\nlabels\n"), 0);
    EXPECT_TRUE(Logged("button canvas/HomeScreen/PracticeBtn \"Practice\" interactable"));
    EXPECT_TRUE(Logged("button canvas/HomeScreen/LockedBtn \"Practice\" not-interactable"));
    EXPECT_TRUE(Logged("label canvas/HomeScreen/GoB/Text \"Go\""));
    // Logged searches from the start of the transcript, so this also shows that the hidden text
    // was not logged earlier.
    EXPECT_FALSE(Logged("Secret"));
    EXPECT_FALSE(Logged("ResultScreen/counter"));
}

TEST_F(ScriptRunnerTest, RestartKeepsTheDataTheClockAndTheTranscript) {
    EXPECT_EQ(Script("click PracticeBtn\nwait 1\n"), 0) << err_.str();
    const double before = sim_->now();
    // A static value would survive the rebuilt scene by itself, so `expect-input none` passes only
    // if the restart clears it.
    Trickfield::SwipeController::expectedInput = InputAction::tap;
    EXPECT_EQ(Script("restart\nexpect-store TotalScore 300\nexpect-input none\n"
                     "expect-state MainMenu\nexpect-active HomeScreen\n"),
              0)
        << err_.str();
    // The restart takes no simulated time, and the next wait counts on from the old clock.
    EXPECT_DOUBLE_EQ(sim_->now(), before);
    EXPECT_EQ(Run("wait 1"), std::nullopt);
    EXPECT_DOUBLE_EQ(sim_->now(), before + 1.0);
    EXPECT_TRUE(Logged("restart"));
    // The new game shows its first screen again, after the restart line.
    EXPECT_EQ(Script("expect-log restart\nexpect-log \"screen HomeScreen shown\"\n"), 0)
        << Transcript();
}

TEST_F(ScriptRunnerTest, TheWallClockFollowsSimulatedTime) {
    const auto start = sim_->engine().clock().Now();
    // 90 s are 5400 simulated frames. The wall clock is the engine's own, so the test need not
    // last that long, and the tolerance covers the rounding of so many steps.
    EXPECT_EQ(Run("wait 90"), std::nullopt);
    const auto elapsed = sim_->engine().clock().Now() - start;
    EXPECT_NEAR(std::chrono::duration<double>(elapsed).count(), 90.0, 1e-3);
}

TEST_F(ScriptRunnerTest, ARestartTakesTheClipsTheLastGameDecoded) {
    // Keeps hold of the clip across the restart, so that the comparison below can tell the same
    // object from a newly decoded copy with equal contents.
    const auto clip = sim_->engine().resources().Load<engine::AudioClip>("Audio/Music/Normal");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(Run("restart"), std::nullopt);
    EXPECT_EQ(sim_->engine().resources().Load<engine::AudioClip>("Audio/Music/Normal"), clip)
        << "decoded again";
}

TEST_F(ScriptRunnerTest, EveryButtonIsAimedAtOnTheSceneAsItStandsNow) {
    engine::Scene& scene = sim_->engine().scene();
    scene.Find("GoA")->rectTransform()->anchoredPosition = {0.0f, 3000.0f};  // no frame since
    const engine::Button* practice = scene.Find("PracticeBtn")->GetComponent<engine::Button>();
    const engine::Button* gone = scene.Find("GoA")->GetComponent<engine::Button>();
    const engine::Button* go = scene.Find("GoB")->GetComponent<engine::Button>();
    const std::vector<const engine::Button*> buttons{practice, gone, go};

    // Gives one entry per button, in the order asked, and an empty one for a button that can't be
    // reached. GoA must come out empty although no frame has run since it was moved.
    const auto points = sim_->ReachableAt(buttons);
    ASSERT_EQ(points.size(), 3u);
    ASSERT_TRUE(points[0].has_value());
    EXPECT_EQ(points[1], std::nullopt) << "moved off screen";
    ASSERT_TRUE(points[2].has_value());
    // PracticeBtn and GoB are in different rows, so they can't share a point.
    EXPECT_NE(*points[0], *points[2]);

    // `tap-at` gets whole pixels, here 540 1560. Tapping there proves that the point really leads
    // to the button.
    EXPECT_EQ(Run("tap-at " + std::to_string(std::lround(points[0]->x)) + " " +
                  std::to_string(std::lround(points[0]->y))),
              std::nullopt);
    EXPECT_EQ(Run("frames 1"), std::nullopt);
    EXPECT_EQ(Run("expect-state PracticeScreen"), std::nullopt) << "the tap reached the button";
}

}  // namespace
