#pragma once

#include <memory>

#include "engine/render/DrawExtract.h"
#include "engine/render/DrawList.h"
#include "engine/render/RenderBackend.h"
#include "engine/runtime/FramePasses.h"

namespace engine {

class Engine;

// The end of every frame: lays the UI out (the layout hit testing reads next frame), turns the
// scene into the draw list and hands it to the backend. Without a backend the list is still
// made, so headless runs lay out and extract exactly as a drawn game does.
class FrameRenderer : public FramePasses {
public:
    FrameRenderer(Engine& engine, std::unique_ptr<RenderBackend> backend);

    void EndOfFrame() override;

    const DrawList& drawList() const { return list_; }
    RenderBackend* backend() const { return backend_.get(); }

private:
    Engine& engine_;
    std::unique_ptr<RenderBackend> backend_;
    DrawExtract extract_;
    DrawList list_;
};

}  // namespace engine
