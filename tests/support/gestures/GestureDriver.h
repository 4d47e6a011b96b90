#pragma once

// The gesture driver lives with the headless platform now, so the simulator can use it too.
// Older test code keeps its names through this header.
#include "engine/platform/headless/GestureDriver.h"

namespace gestures {
using engine::GestureDriver;
using engine::Stroke;
using engine::Turn;
}  // namespace gestures
