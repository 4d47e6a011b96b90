#pragma once

#include "engine/scene/Component.h"

namespace Trickfield {

// Undoes its parent's turn, so what lies below it is laid out in the frame its parent was
// turned out of (a rectangle filling its parent turns about the same centre, so the two turns
// cancel): the swipe hint's arrows are placed at the turned path's points by their positions
// in the world, and the balance meter's scale stays still while its needle turns.
class KeepUpright : public engine::Component {
protected:
    void Update() override { Straighten(); }
    void LateUpdate() override { Straighten(); }

private:
    void Straighten();
};

}  // namespace Trickfield
