#pragma once

#include "engine/scene/Component.h"

namespace engine {

// The root of a UI: its rect-transform children are drawn over the 3D view while it is enabled.
class Canvas : public Component {
public:
    int sortingOrder = 0;
};

}  // namespace engine
