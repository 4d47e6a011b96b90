#pragma once

#include "engine/scene/Component.h"

namespace engine {
class Transform;
}  // namespace engine

namespace Trickfield {

// Stands the burning hoop on the horse's track. The gameplay measures its slow motion and its
// jump from the hoop's own point, which it puts ahead of the horse; the fire itself stands
// `behindDegrees` round the track short of that point, where the horse's leap carries him
// through it (with the ring's radius of 6 the jump begins 5.3 units from the hoop's point, some
// 52 degrees round; half a second of gallop later he is 45 degrees round).
class HoopOnTrack : public engine::Component {
public:
    engine::Transform* centre = nullptr;  // the ring's centre
    engine::Transform* visual = nullptr;  // the hoop as drawn, a child of this object
    float radius = 6.0f;
    float behindDegrees = 45.0f;

    // Moves the drawn hoop to its place for the hoop's current point.
    void Place();

protected:
    void OnEnable() override { Place(); }
    void LateUpdate() override { Place(); }
};

}  // namespace Trickfield
