#pragma once

#include <vector>

#include "engine/scene/Component.h"

namespace engine {
class Transform;
}  // namespace engine

namespace Trickfield {

// A path follower that the horse carries but never uses: the horse is moved around the ring by
// the gameplay screen. Kept so the horse's authored settings have a home.
class DrovanController : public engine::Component {
public:
    void* agent = nullptr;  // the path-finding agent; there is none on this engine
    std::vector<engine::Transform*> targets;
    int current = 0;
    bool isSetDestination = true;
    float distance = 0.0f;

protected:
    void Update() override;
};

}  // namespace Trickfield
