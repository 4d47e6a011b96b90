#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Color.h"
#include "engine/render/DrawList.h"

namespace Trickfield {

// How the ring camera frames the horse and rider (scene units, degrees, seconds).
struct RingCameraSettings {
    float fieldOfView = 52.0f;
    engine::Color clearColor{0.12f, 0.1f, 0.2f, 1.0f};
    float distance = 7.0f;     // from the horse toward the ring's centre
    float ahead = 1.5f;        // and along his way, to see him a little from the front
    float height = 3.3f;       // above the ground
    float lookHeight = 1.35f;  // the point looked at, above the horse's feet
    float lead = 0.5f;         // and ahead of him, leaving room for where he goes
    float smoothing = 0.35f;   // seconds the camera takes to settle on a new framing
    float hoopMargin = 1.4f;   // room kept beside horse and hoop when both are framed
};

// What the ring file says besides its rig: the camera, the show lights, the fence (which the
// camera must see over) and where the hoop stands on the track.
struct StageSettings {
    RingCameraSettings camera;
    engine::DrawLighting lighting;
    float fenceRadius = 8.6f;
    float fenceHeight = 0.95f;
    // The hoop's fire stands this far round the track short of the hoop's own point.
    float hoopBehindDegrees = 45.0f;
};

// Reads the settings from the ring's and the hoop's files; faults are described in `problems`
// and leave the defaults in place.
StageSettings ReadStageSettings(std::string_view ringText, std::string_view hoopText,
                                std::vector<std::string>& problems);

}  // namespace Trickfield
