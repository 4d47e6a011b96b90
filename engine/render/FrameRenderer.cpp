/*
 * Layout, extraction and submission run in a fixed order on members kept between frames:
 * extraction reads the layout just computed for the current screen size, and the backend receives
 * the list that extraction has just filled through `list_`.
 */
#include "engine/render/FrameRenderer.h"

#include <utility>

#include "engine/input/Input.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/ui/UILayout.h"

namespace engine {

FrameRenderer::FrameRenderer(Engine& engine, std::unique_ptr<RenderBackend> backend)
    : engine_(engine), backend_(std::move(backend)) {}

void FrameRenderer::EndOfFrame() {
    const Input& input = engine_.input();
    const glm::vec2 screen{static_cast<float>(input.screenWidth()),
                           static_cast<float>(input.screenHeight())};
    UILayout& layout = engine_.Service<UILayout>();
    layout.Compute(engine_.scene(), screen);
    extract_.Run(engine_.scene(), layout, list_);
    if (backend_ != nullptr) {
        backend_->Submit(list_);
    }
}

}  // namespace engine
