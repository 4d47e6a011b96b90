#include "engine/gui/ImGuiContext.h"

#include <algorithm>

#include <imgui.h>

#include "engine/runtime/Engine.h"

namespace engine {

namespace {
// ImGui refuses a zero frame time; a paused or first frame still counts as a tiny step.
constexpr float kMinDeltaTime = 1.0f / 10000.0f;
}  // namespace

ImGuiContext::ImGuiContext(Engine& engine) : engine_(engine) {
    ::ImGuiContext* previous = ImGui::GetCurrentContext();
    context_ = ImGui::CreateContext();
    ImGui::SetCurrentContext(context_);
    ImGuiIO& io = ImGui::GetIO();
    // Nothing of the GUI's layout is written next to the game.
    io.IniFilename = nullptr;
    io.LogFilename = nullptr;
    unsigned char* pixels = nullptr;
    int width = 0;
    int height = 0;
    io.Fonts->GetTexDataAsRGBA32(&pixels, &width, &height);
    ImGui::SetCurrentContext(previous != nullptr ? previous : context_);

    beginToken_ = engine_.guiPassBegins.Add([this] { BeginFrame(); });
    endToken_ = engine_.guiPassEnds.Add([this] { EndFrame(); });
}

ImGuiContext::~ImGuiContext() {
    engine_.guiPassBegins.Remove(beginToken_);
    engine_.guiPassEnds.Remove(endToken_);
    if (frameActive_) {
        ImGui::SetCurrentContext(context_);
        ImGui::EndFrame();
    }
    ImGui::DestroyContext(context_);
}

void ImGuiContext::BeginFrame() {
    ImGui::SetCurrentContext(context_);
    ImGuiIO& io = ImGui::GetIO();
    const Input& input = engine_.input();
    io.DisplaySize = ImVec2(static_cast<float>(std::max(input.screenWidth(), 1)),
                            static_cast<float>(std::max(input.screenHeight(), 1)));
    io.DeltaTime = std::max(static_cast<float>(engine_.time().unscaledDeltaTime()), kMinDeltaTime);
    FeedPointer();
    ImGui::NewFrame();
    frameActive_ = true;
}

void ImGuiContext::EndFrame() {
    if (!frameActive_) {
        return;
    }
    ImGui::SetCurrentContext(context_);
    ImGui::Render();
    frameActive_ = false;
}

// The engine's pointer has its origin bottom-left with y up; ImGui counts from the top-left.
void ImGuiContext::FeedPointer() {
    ImGuiIO& io = ImGui::GetIO();
    const Input& input = engine_.input();
    const glm::vec2 position = input.pointerPosition();
    io.MousePos = ImVec2(position.x, static_cast<float>(input.screenHeight()) - position.y);
    io.MouseDown[0] = input.GetPointer() || input.GetPointerDown();
}

}  // namespace engine
