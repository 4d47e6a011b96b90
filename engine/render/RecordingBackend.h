#pragma once

#include <cstdint>

#include "engine/render/DrawList.h"
#include "engine/render/RenderBackend.h"

namespace engine {

// Keeps a copy of the last draw list it was given, for tests to read what was drawn.
class RecordingBackend : public RenderBackend {
public:
    void Submit(const DrawList& list) override {
        last_ = list;
        ++frames_;
    }
    const DrawList& last() const { return last_; }
    std::int64_t frames() const { return frames_; }

private:
    DrawList last_;
    std::int64_t frames_ = 0;
};

}  // namespace engine
