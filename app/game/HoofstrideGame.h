#pragma once

#include "app/script/GameSetup.h"

namespace sim {

// Hoofstride's own scenes: the loading scene first, then the main scene.
GameSetup HoofstrideGame();

}  // namespace sim
