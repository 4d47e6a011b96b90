#pragma once

#include <cstdint>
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
//
// A frame that would show the same picture as the one on the screen is not handed over: a phone
// showing a still screen then draws nothing, the browser keeps its last picture and the desktop
// window is not swapped. Live particles and trails always count as a change (they move by
// themselves), and so does a mesh whose vertices were rebuilt.
class FrameRenderer : public FramePasses {
public:
    FrameRenderer(Engine& engine, std::unique_ptr<RenderBackend> backend);

    void EndOfFrame() override;

    // This frame's list, drawn or not (it then shows what the screen already shows).
    const DrawList& drawList() const { return shown_; }
    RenderBackend* backend() const { return backend_.get(); }
    // Frames handed to the backend so far.
    std::int64_t submittedFrames() const { return submitted_; }
    // Whether this frame was handed to the backend.
    bool submittedThisFrame() const { return submittedNow_; }
    // Hands the next frame over even if it shows nothing new: the backend's picture was lost
    // or is drawn differently now (a new render scale).
    void RequestRedraw() { redrawRequested_ = true; }

private:
    bool ShowsSomethingNew(std::uint64_t meshRevisions) const;

    Engine& engine_;
    std::unique_ptr<RenderBackend> backend_;
    DrawExtract extract_;
    DrawList next_;
    DrawList shown_;  // what the backend last drew; after a frame, also this frame's list
    std::uint64_t shownRevisions_ = 0;
    std::int64_t submitted_ = 0;
    bool submittedNow_ = false;
    bool redrawRequested_ = false;
};

}  // namespace engine
