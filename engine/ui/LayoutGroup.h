#pragma once

#include <cstddef>

#include "engine/scene/Component.h"

namespace engine {

// Lines up the active UI children of its object one after another, left to right or top to
// bottom, with `spacing` between neighbours; a vertical group anchors its children to its top
// edge. It lays them out again after the frame's updates whenever something marked it dirty (a
// change of spacing) or its children changed (rows added, removed, shown or hidden). Children
// being destroyed take no room.
class LayoutGroup : public Component {
public:
    enum class Axis { Horizontal, Vertical };

    Axis axis = Axis::Horizontal;
    // Sizes the group's own rectangle along the axis to hold its children, so a scroll view
    // holding it knows how far it can scroll. Its anchors should meet on that axis.
    bool resizeToFit = false;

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
    // Which children there are and which of them take room, to notice a change.
    std::size_t ChildrenSignature() const;

    float spacing_ = 0.0f;
    std::size_t arrangedSignature_ = 0;
    bool dirty_ = true;
    int layoutPasses_ = 0;
};

}  // namespace engine
