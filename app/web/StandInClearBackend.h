#pragma once

#include "engine/render/RenderBackend.h"

// TEMPORARY: stands in for the GLES 3 renderer (GlesRenderer) until it is part of the engine,
// and is replaced by it then. It clears each camera's viewport to the camera's colour and draws
// nothing else, which is enough to see the canvas live and to time the first frame.
class StandInClearBackend : public engine::RenderBackend {
public:
    void Submit(const engine::DrawList& list) override;

    bool submitted() const { return submitted_; }

private:
    bool submitted_ = false;
};
