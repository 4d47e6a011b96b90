#pragma once

namespace Trickfield {

class GamePlayScreen;
struct SceneContext;

// The ring and its HUD: horse, rider, hoop and trails in the 3D world, the gameplay screen with
// its HUD groups, meter, notification bar, hints and countdown on the normal canvas.
GamePlayScreen& BuildGamePlayScreen(SceneContext& context);

// The ring's geometry, which the gait and the hoop pass rely on.
struct RingLayout {
    // The horse circles the ring's centre at this radius, starting on the +x side facing +z
    // (the way the ring rotation carries it).
    static constexpr float kRadius = 6.0f;
    // The hoop's reference point rides with the horse, this far ahead along the ring (degrees):
    // a chord of 2 * 6 * sin(50) = 9.19 units, so the horse starts beyond the 8.4 of the slow
    // motion and comes through 8.4, 8 and 5.3 as it gallops on.
    static constexpr float kHoopAheadDegrees = 100.0f;
};

}  // namespace Trickfield
