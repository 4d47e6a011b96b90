#pragma once

#include "engine/core/Event.h"

struct ImGuiContext;

namespace engine {

class Engine;

// The engine's Dear ImGui context. Created once per engine with `engine.Service<ImGuiContext>()`;
// from then on every GUI pass is wrapped in an ImGui frame, so components may call ImGui from
// OnGUI. No renderer is attached: the draw data is built and left for a backend to present, which
// is all a headless run needs.
class ImGuiContext {
public:
    explicit ImGuiContext(Engine& engine);
    ~ImGuiContext();
    ImGuiContext(const ImGuiContext&) = delete;
    ImGuiContext& operator=(const ImGuiContext&) = delete;

    // True between the start and the end of the GUI pass: ImGui calls are allowed.
    bool frameActive() const { return frameActive_; }
    ::ImGuiContext* context() const { return context_; }

private:
    void BeginFrame();
    void EndFrame();
    void FeedPointer();

    Engine& engine_;
    ::ImGuiContext* context_ = nullptr;
    EventToken beginToken_ = 0;
    EventToken endToken_ = 0;
    bool frameActive_ = false;
};

}  // namespace engine
