#pragma once

#include "engine/render/DrawList.h"
#include "engine/scene/Component.h"

namespace engine {

// The light of the scene's world as authored (the ring's warm show lights): the values the draw
// list's lighting should carry while this component is on.
class WorldLight : public Component {
public:
    DrawLighting lighting;

protected:
    void Awake() override;
    void OnDestroy() override;
};

}  // namespace engine
