/*
 * Checks when components can draw ImGui windows and which input they see while doing so. A Probe
 * draws one window from OnGUI and records the GUI state of that moment; the tests run frames and
 * read its fields afterwards. The ImGuiContext service is created when first asked for, so a test
 * that wants a GUI frame in the very first pass has to ask before running one.
 */
#include <string>

#include <gtest/gtest.h>
#include <imgui.h>
#include <imgui_internal.h>

#include "EngineFixture.h"
#include "engine/gui/ImGuiContext.h"
#include "engine/platform/headless/HeadlessPlatform.h"

namespace {

// Draws one small window from OnGUI and notes what the GUI context looked like at that moment.
class Probe : public engine::Component {
public:
    int drawn = 0;
    bool frameWasActive = false;
    ImVec2 mousePos{-1.0f, -1.0f};
    bool mouseDown = false;
    ImVec2 displaySize{0.0f, 0.0f};

protected:
    void OnGUI() override {
        auto& gui = services().Service<engine::ImGuiContext>();
        frameWasActive = gui.frameActive();
        // ImGui windows may only be opened between the start and end of its frame, so the probe
        // leaves early and drawn does not count this pass.
        if (!frameWasActive) {
            return;
        }
        const ImGuiIO& io = ImGui::GetIO();
        mousePos = io.MousePos;
        mouseDown = io.MouseDown[0];
        displaySize = io.DisplaySize;
        ImGui::Begin("Probe");
        ImGui::TextUnformatted("hello");
        ImGui::End();
        ++drawn;
    }
};

class ImGuiContextTest : public EngineFixture {};

TEST_F(ImGuiContextTest, ComponentsDrawInsideTheGuiPassOnly) {
    auto& gui = services().Service<engine::ImGuiContext>();
    auto& probe = scene().CreateObject("probe").AddComponent<Probe>();
    Frames(3);

    EXPECT_EQ(probe.drawn, 3);
    EXPECT_TRUE(probe.frameWasActive);
    EXPECT_FALSE(gui.frameActive());
    // GetDrawData and FindWindowByName read ImGui's current context, so the engine's own has to be
    // selected first.
    ImGui::SetCurrentContext(gui.context());
    ASSERT_NE(ImGui::GetDrawData(), nullptr);
    EXPECT_TRUE(ImGui::GetDrawData()->Valid);
    ImGuiWindow* window = ImGui::FindWindowByName("Probe");
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->Active);
    EXPECT_GT(window->DrawList->VtxBuffer.Size, 0);
}

TEST_F(ImGuiContextTest, ThePointerIsHandedOverFromTheTopLeftCorner) {
    services().Service<engine::ImGuiContext>();
    auto& probe = scene().CreateObject("probe").AddComponent<Probe>();
    auto& next = platform_->next();
    next.screenWidth = 800;
    next.screenHeight = 600;
    next.pointer.held = true;
    next.pointer.down = true;
    next.pointer.position = {100.0f, 450.0f};  // 150 pixels below the top edge
    Frames(1);

    EXPECT_FLOAT_EQ(probe.displaySize.x, 800.0f);
    EXPECT_FLOAT_EQ(probe.displaySize.y, 600.0f);
    EXPECT_FLOAT_EQ(probe.mousePos.x, 100.0f);
    // The snapshot counts y from the bottom and ImGui from the top: 600 - 450 = 150.
    EXPECT_FLOAT_EQ(probe.mousePos.y, 150.0f);
    EXPECT_TRUE(probe.mouseDown);

    // Clearing held is enough to release ImGui's button.
    next.pointer.held = false;
    Frames(1);
    EXPECT_FALSE(probe.mouseDown);
}

TEST_F(ImGuiContextTest, WithoutTheServiceNoGuiFrameIsOpened) {
    // The probe itself creates the service during its first GUI pass, after the pass began.
    auto& probe = scene().CreateObject("probe").AddComponent<Probe>();
    Frames(1);
    EXPECT_FALSE(probe.frameWasActive);
    EXPECT_EQ(probe.drawn, 0);
    Frames(1);
    EXPECT_TRUE(probe.frameWasActive);
    EXPECT_EQ(probe.drawn, 1);
}

}  // namespace
