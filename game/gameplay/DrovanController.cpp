#include "game/gameplay/DrovanController.h"

namespace Trickfield {

// Deliberately empty: all of the horse's movement is the ring rotation.
void DrovanController::Update() {}

}  // namespace Trickfield
