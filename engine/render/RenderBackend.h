#pragma once

#include "engine/render/DrawList.h"

namespace engine {

// Draws a frame's draw list. The GLES 3 backend draws with the graphics device; the recording
// backend keeps a copy for tests. A backend never reads components, only the list.
class RenderBackend {
public:
    virtual ~RenderBackend() = default;
    virtual void Submit(const DrawList& list) = 0;
};

}  // namespace engine
