/*
 * Exercises the in-game log console from both ends. Messages go in through the engine's log, while
 * keys, touches and the pointer are set on the headless platform and take effect when the next
 * frame is stepped. Results are read from the console's stored and drawn lists or from ImGui's own
 * windows. An enabled console collects messages even while its window is hidden. Input has to be
 * set before the step that should see it, and some ImGui measurements lag a frame behind.
 */
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <imgui.h>
#include <imgui_internal.h>

#include "EngineFixture.h"
#include "engine/core/Log.h"
#include "engine/gui/ImGuiContext.h"
#include "engine/input/KeyCode.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "engine/runtime/Engine.h"
#include "game/ui/console/Console.h"

namespace {

using Trickfield::Console;

class ConsoleTest : public EngineFixture {
protected:
    // The fixture's engine is not a debug build; this swaps in one that is.
    void UseDebugBuild() {
        // The old engine goes first, and its scene and services go with it. Call this before
        // adding a console, since references into the old scene do not survive.
        engine_.reset();
        auto platform = std::make_unique<engine::HeadlessPlatform>();
        // Taken before ownership moves to the engine. The pointer is only an observer and is valid
        // as long as that engine lives.
        platform_ = platform.get();
        engine::EngineConfig config;
        config.echoLog = false;
        config.dataFolder = dataFolder_.path();
        config.debugBuild = true;
        engine_ = std::make_unique<engine::Engine>(config, std::move(platform));
    }

    Console& AddConsole() { return scene().CreateObject("console").AddComponent<Console>(); }

    // One frame of `seconds`, so the long-press boundary can be hit exactly.
    void Step(double seconds) { engine_->Step(seconds); }

    // The fingers stay down over the following steps until they are changed or lifted. The given
    // phase belongs to the next frame, and the tests count the frames after it as stationary.
    void PutFingers(std::size_t count, engine::TouchPhase phase) {
        auto& next = platform_->next();
        next.touchCount = count;
        for (std::size_t i = 0; i < count; ++i) {
            next.touches[i] = {
                static_cast<int>(i), {300.0f + 50.0f * i, 400.0f}, {0.0f, 0.0f}, phase};
        }
    }

    void LiftFingers() { platform_->next().touchCount = 0; }

    // ImGui looks windows up in its current context, so the engine's context is selected first.
    // The part from ### on forms the window's identity, so it must match the console's. The result
    // is null until the window has been drawn once.
    ImGuiWindow* ConsoleWindow() {
        ImGui::SetCurrentContext(services().Service<engine::ImGuiContext>().context());
        return ImGui::FindWindowByName("Console###123456");
    }

    // The scrolling message list inside the window.
    ImGuiWindow* MessageList() {
        // This call also selects the context that GImGui refers to in the loop below, so it has to
        // come first.
        ImGuiWindow* console = ConsoleWindow();
        for (ImGuiWindow* window : GImGui->Windows) {
            if (window->ParentWindow == console && (window->Flags & ImGuiWindowFlags_ChildWindow)) {
                return window;
            }
        }
        ADD_FAILURE() << "no message list";
        // The failure is already recorded, and returning the console window lets the caller read
        // on.
        return console;
    }

    // Pointer position in GUI coordinates (top-left origin), written as the engine expects it.
    void PointerAt(float guiX, float guiY, bool held) {
        auto& pointer = platform_->next().pointer;
        // Both edges come from comparing the new state with the previous one, so they must be
        // worked out before held is overwritten. Repeated calls with held true give one press
        // followed by a drag.
        pointer.down = held && !pointer.held;
        pointer.up = !held && pointer.held;
        pointer.held = held;
        // The engine counts y from the bottom: on a screen 1920 high, a GUI y of 30 becomes 1890.
        pointer.position = {guiX, static_cast<float>(platform_->next().screenHeight) - guiY};
    }

    std::vector<std::string> Messages(const Console& console,
                                      const std::vector<std::size_t>& indices) {
        std::vector<std::string> messages;
        for (std::size_t i : indices) {
            messages.push_back(console.Logs().at(i).message);
        }
        return messages;
    }
};

TEST_F(ConsoleTest, TheToggleKeyFlipsTheWindowOnEachPress) {
    Console& console = AddConsole();
    Frames(1);
    EXPECT_FALSE(console.show);

    platform_->PressKey(engine::KeyCode::BackQuote);
    Frames(1);
    EXPECT_TRUE(console.show);
    Frames(3);  // still held, but only the press counts
    EXPECT_TRUE(console.show);

    platform_->ReleaseKey(engine::KeyCode::BackQuote);
    // A different key pressed while the window is open must leave it open.
    platform_->PressKey(engine::KeyCode::Escape);
    Frames(1);
    EXPECT_TRUE(console.show);

    platform_->PressKey(engine::KeyCode::BackQuote);
    Frames(1);
    EXPECT_FALSE(console.show);
}

TEST_F(ConsoleTest, AOneFingerLongPressTogglesOnceAfterMoreThanASecond) {
    Console& console = AddConsole();
    console.longTap = true;
    Step(0.25);

    PutFingers(1, engine::TouchPhase::Began);
    // This is the frame in which the touch begins, and it adds nothing to the count. The four
    // steps after it add up to exactly 1.0, because 0.25 has an exact binary form, and the fifth
    // goes over.
    Step(0.25);
    for (int i = 0; i < 4; ++i) {  // stationary frames up to exactly one second
        Step(0.25);
    }
    EXPECT_FALSE(console.show) << "exactly one second does not toggle";
    Step(0.25);
    EXPECT_TRUE(console.show);
    // Three more seconds would be enough for further toggles if the count started over while the
    // finger stays down.
    for (int i = 0; i < 12; ++i) {
        Step(0.25);
    }
    EXPECT_TRUE(console.show) << "holding on does not toggle again";

    // Lifting and pressing again hides the window again.
    LiftFingers();
    Step(0.25);
    PutFingers(1, engine::TouchPhase::Began);
    // One frame for the new touch and five stationary ones make 1.25 seconds, just past the limit.
    for (int i = 0; i < 6; ++i) {
        Step(0.25);
    }
    EXPECT_FALSE(console.show);
}

TEST_F(ConsoleTest, MovingTheFingerStartsTheCountAgain) {
    Console& console = AddConsole();
    console.longTap = true;
    PutFingers(1, engine::TouchPhase::Began);
    Step(0.25);
    Step(0.25);
    Step(0.25);  // 0.5 s held
    // Without a restart, the half second from before the move would count too, and the window
    // would open before the first check below.
    PutFingers(1, engine::TouchPhase::Moved);
    Step(0.25);
    Step(0.25);  // first stationary frame after the move: the count starts here
    for (int i = 0; i < 4; ++i) {
        Step(0.25);
    }
    EXPECT_FALSE(console.show);
    Step(0.25);
    EXPECT_TRUE(console.show);
}

TEST_F(ConsoleTest, LongPressesThatDoNotCount) {
    struct Case {
        const char* name;
        bool longTap;
        std::size_t fingers;
    };
    for (const Case& c : {Case{"two fingers", true, 2}, Case{"long tap off", false, 1}}) {
        SCOPED_TRACE(c.name);
        Console& console = AddConsole();
        console.longTap = c.longTap;
        PutFingers(c.fingers, engine::TouchPhase::Began);
        // Three seconds in all, so the length of the press cannot be the reason that nothing
        // happens.
        for (int i = 0; i < 12; ++i) {
            Step(0.25);
        }
        EXPECT_FALSE(console.show);
        LiftFingers();
        Step(0.25);
        // The console is removed before the next case, so that it does not react to that case's
        // touches. The step after it lets the removal take effect.
        scene().Destroy(console.gameObject());
        Step(0.25);
    }
}

TEST_F(ConsoleTest, CollapseFoldsOnlyConsecutiveRepeats) {
    Console& console = AddConsole();
    for (const char* message : {"a", "a", "b", "a", "a", "a", "c"}) {
        services().log().Info(message);
    }
    // Every message is stored separately. Collapsing affects what is listed, not what is kept.
    ASSERT_EQ(console.Logs().size(), 7u);

    EXPECT_EQ(Messages(console, console.VisibleLogs()),
              (std::vector<std::string>{"a", "a", "b", "a", "a", "a", "c"}));
    console.collapse = true;
    // Each run is represented by the index of its first message: a a, b, a a a, c start at 0, 2, 3
    // and 6. The later run of a is listed again because b came between.
    EXPECT_EQ(console.VisibleLogs(), (std::vector<std::size_t>{0, 2, 3, 6}));

    // The window draws exactly that list, and nothing while it is hidden.
    Frames(1);
    EXPECT_TRUE(console.LastDrawn().empty());
    console.show = true;
    Frames(1);
    EXPECT_EQ(console.LastDrawn(), (std::vector<std::size_t>{0, 2, 3, 6}));
    console.collapse = false;
    Frames(1);
    EXPECT_EQ(console.LastDrawn().size(), 7u);
}

TEST_F(ConsoleTest, KeepsEveryMessageWithItsKindAndOnlyWhileEnabled) {
    Console& console = AddConsole();
    services().log().Warning("careful");
    services().log().Error("broken");
    // Disabling stops the collecting but keeps what is stored, so the two earlier messages are
    // still there after enabling again.
    console.SetEnabled(false);
    services().log().Info("missed");
    console.SetEnabled(true);
    services().log().Write(engine::LogKind::Exception, "thrown");

    ASSERT_EQ(console.Logs().size(), 3u);
    EXPECT_EQ(console.Logs()[0].message, "careful");
    EXPECT_EQ(console.Logs()[0].type, engine::LogKind::Warning);
    EXPECT_EQ(console.Logs()[1].type, engine::LogKind::Error);
    EXPECT_EQ(console.Logs()[2].message, "thrown");
    EXPECT_EQ(console.Logs()[2].type, engine::LogKind::Exception);

    console.Clear();
    EXPECT_TRUE(console.Logs().empty());
}

TEST_F(ConsoleTest, DebugBuildsKeepTheStackTraceThatCameWithTheMessage) {
    UseDebugBuild();
    Console& console = AddConsole();
    services().log().Write(engine::LogKind::Error, "boom", "at Somewhere()");
    ASSERT_EQ(console.Logs().size(), 1u);
    EXPECT_EQ(console.Logs()[0].stackTrace, "at Somewhere()");
}

TEST_F(ConsoleTest, OtherBuildsTakeTheCallStackAtTheMomentOfLogging) {
    Console& console = AddConsole();
    services().log().Write(engine::LogKind::Error, "boom", "at Somewhere()");
    ASSERT_EQ(console.Logs().size(), 1u);
    const std::string& trace = console.Logs()[0].stackTrace;
    // The trace passed with the message is dropped in this kind of build, and the console's own
    // capture takes its place.
    EXPECT_EQ(trace.find("Somewhere"), std::string::npos);
    // The capture happens inside the handler, so the handler and the log call that led to it are
    // both on the stack. The check depends on function names being available in the test program.
    EXPECT_NE(trace.find("Trickfield::Console::HandleLog"), std::string::npos) << trace;
    EXPECT_NE(trace.find("engine::Log::Write"), std::string::npos) << trace;
}

TEST_F(ConsoleTest, TheWindowFillsTheScreenLessTheMarginAndShowsOnlyWhenToggledOn) {
    Console& console = AddConsole();
    // A margin of 20 on every side takes 40 off both dimensions, leaving 1040 by 1880 on a 1080 by
    // 1920 screen.
    const engine::GuiRect expected{20.0f, 20.0f, 1080.0f - 40.0f, 1920.0f - 40.0f};
    EXPECT_EQ(console.windowRect, expected);

    Frames(1);
    EXPECT_EQ(ConsoleWindow(), nullptr);
    console.show = true;
    Frames(1);
    ImGuiWindow* window = ConsoleWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->Active);
    EXPECT_FLOAT_EQ(window->Pos.x, 20.0f);
    EXPECT_FLOAT_EQ(window->Size.y, 1880.0f);
    console.show = false;
    Frames(1);
    // ImGui keeps a window it has once created, so hiding shows as an inactive window and not as a
    // null pointer as before the first drawing.
    EXPECT_FALSE(ConsoleWindow()->Active);
}

TEST_F(ConsoleTest, StackTracesAreDrawnUnderTheirMessagesWhenAskedFor) {
    // Keeps the two-line trace given below. The other kind of build would store a call stack whose
    // number of lines is not known here.
    UseDebugBuild();
    Console& console = AddConsole();
    console.show = true;
    services().log().Write(engine::LogKind::Log, "one", "first\nsecond");
    // The list's content size is measured from the frame before, so each case takes two frames.
    Frames(2);
    const float lineHeight = ImGui::GetTextLineHeight();
    EXPECT_NEAR(MessageList()->ContentSize.y, lineHeight, 0.5f);
    console.showStackTrace = true;
    Frames(2);
    // One line for the message and two for its trace.
    EXPECT_NEAR(MessageList()->ContentSize.y, 3.0f * lineHeight, 0.5f);
}

TEST_F(ConsoleTest, TheClearButtonEmptiesTheList) {
    Console& console = AddConsole();
    console.show = true;
    services().log().Info("something");
    Frames(1);
    ASSERT_EQ(console.LastDrawn().size(), 1u);

    // The button row sits at the bottom of the window; Clear starts at its left edge.
    const engine::GuiRect& rect = console.windowRect;
    // The middle of the button row: 8 up from the bottom edge, then half the height of a button.
    const float rowY = rect.y + rect.height - 8.0f - ImGui::GetFrameHeight() / 2.0f;
    PointerAt(rect.x + 40.0f, rowY, true);
    Frames(1);
    // The press needs a frame of its own, because ImGui fires a button when it is released after
    // having been pressed on it.
    EXPECT_EQ(console.Logs().size(), 1u) << "a button fires on release";
    PointerAt(rect.x + 40.0f, rowY, false);
    Frames(1);
    EXPECT_TRUE(console.Logs().empty());
    // The drawn list is emptied in the same frame as the stored one, so it holds no index to a
    // message that is gone.
    EXPECT_TRUE(console.LastDrawn().empty());
}

TEST_F(ConsoleTest, TheWindowIsDraggedByItsTitleBarOnly) {
    Console& console = AddConsole();
    console.show = true;
    Frames(1);
    // A copy, because dragging changes the console's rectangle and the later checks need the old
    // position.
    const engine::GuiRect start = console.windowRect;

    // Pressing in the message list does not move it.
    PointerAt(start.x + 200.0f, start.y + 300.0f, true);
    Frames(1);
    PointerAt(start.x + 260.0f, start.y + 380.0f, true);
    Frames(1);
    PointerAt(start.x + 260.0f, start.y + 380.0f, false);
    Frames(1);
    EXPECT_EQ(console.windowRect, start);

    // Ten below the top edge lies in the title bar, whereas the earlier press at 300 lay in the
    // message list.
    PointerAt(start.x + 200.0f, start.y + 10.0f, true);
    Frames(1);
    PointerAt(start.x + 230.0f, start.y + 50.0f, true);
    Frames(1);
    // A second move shows that the steps add up: from (200, 10) to (240, 60) the window has to
    // travel 40 across and 50 down.
    PointerAt(start.x + 240.0f, start.y + 60.0f, true);
    Frames(1);
    PointerAt(start.x + 240.0f, start.y + 60.0f, false);
    Frames(1);
    EXPECT_FLOAT_EQ(console.windowRect.x, start.x + 40.0f);
    EXPECT_FLOAT_EQ(console.windowRect.y, start.y + 50.0f);
    EXPECT_FLOAT_EQ(console.windowRect.width, start.width);
    // ImGui's window takes over the moved rectangle when it is next drawn, so its position is read
    // one frame later.
    Frames(1);
    ImGuiWindow* window = ConsoleWindow();
    EXPECT_FLOAT_EQ(window->Pos.x, start.x + 40.0f);
}

}  // namespace
