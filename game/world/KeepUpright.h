#pragma once

#include "engine/scene/Component.h"

namespace Trickfield {

// Undoes its parent's turn, so what lies below it is laid out in the frame its parent was
// turned out of: the swipe hint turns its path to the swipe's direction, and the arrows moving
// along that path, children of this object, land on the turned path on the screen (the screen
// layout places pictures by their local positions alone).
class KeepUpright : public engine::Component {
protected:
    void Update() override { Straighten(); }
    void LateUpdate() override { Straighten(); }

private:
    void Straighten();
};

}  // namespace Trickfield
