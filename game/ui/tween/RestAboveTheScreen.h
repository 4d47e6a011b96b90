#pragma once

#include "engine/scene/Component.h"

namespace Trickfield {

class TweenPositionAdvanced;

// The hidden end of a slide from the top of a panel that keeps to the safe area: the mark rises
// by the band a notch and the status bar take, so what rests there is above the screen's own top
// edge and not in that band. A slide resting at this end is kept on the mark as the band changes
// (the first frames of a phone, a turn, a resized browser).
class RestAboveTheScreen : public engine::Component {
public:
    // Canvas units above the safe area's top edge, the notch's band left out.
    float rest = 0.0f;
    // The slide whose start is this mark, if any.
    TweenPositionAdvanced* slide = nullptr;

protected:
    void LateUpdate() override;
};

}  // namespace Trickfield
