#pragma once

#include <cstddef>

#include "engine/scene/Component.h"

namespace engine {

// Lines up the active UI children of its object one after another, left to right or top to
// bottom, with `spacing` between neighbours. It lays them out again after the frame's updates
// whenever something marked it dirty, e.g. a change of spacing, or its children changed in
// number. With `fitContent` its own rectangle grows or shrinks along the axis to hold them all
// (its anchors on that axis should meet, e.g. a list's content pinned to the top of its view).
class LayoutGroup : public Component {
public:
    enum class Axis { Horizontal, Vertical };

    Axis axis = Axis::Horizontal;
    bool fitContent = false;

    float spacing() const { return spacing_; }
    void SetSpacing(float spacing);

    void MarkDirty() { dirty_ = true; }
    bool dirty() const { return dirty_; }
    // Places the children now.
    void Arrange();
    // How often the children have been placed; a drawing backend rebuilds its meshes after it.
    int layoutPasses() const { return layoutPasses_; }

protected:
    void OnEnable() override { MarkDirty(); }
    void LateUpdate() override;

private:
    float spacing_ = 0.0f;
    bool dirty_ = true;
    int layoutPasses_ = 0;
    std::size_t arrangedChildren_ = 0;
};

}  // namespace engine
