#pragma once

#include "engine/ui/PointerEventData.h"

namespace engine {

// A component that the pointer dispatch talks to. A touch lands on the topmost pointer target
// under the finger; the dispatch then looks from that object up through its parents for the
// nearest component that takes clicks (it gets the press, the release and the click) and the
// nearest one that takes drags (it gets the drag once the finger has moved far enough, or at
// once when it asks for that). Every hook is optional.
class PointerHandler {
public:
    virtual ~PointerHandler() = default;

    // Whether a touch stops here at the moment; a display-only widget lets it through.
    virtual bool IsPointerTarget() const { return true; }
    virtual bool TakesClicks() const { return false; }
    virtual bool TakesDrags() const { return false; }
    // A drag that starts as soon as the finger goes down, with no threshold (a slider's handle).
    virtual bool DragsAtOnce() const { return false; }

    virtual void OnPointerDown(const PointerEventData& /*data*/) {}
    // The finger came up, or the press turned into a drag.
    virtual void OnPointerUp(const PointerEventData& /*data*/) {}
    // Down and up on this component without a drag in between.
    virtual void OnPointerClick(const PointerEventData& /*data*/) {}

    virtual void OnBeginDrag(const PointerEventData& /*data*/) {}
    virtual void OnDrag(const PointerEventData& /*data*/) {}
    virtual void OnEndDrag(const PointerEventData& /*data*/) {}
};

}  // namespace engine
