#pragma once

#include <vector>

#include "game/core/Trick.h"

namespace Trickfield {

// What saved progress reads back into: the same shape as the catalogue, so the text written from
// the catalogue reads straight back.
struct RootObject {
    std::vector<Trick> trick;
};

}  // namespace Trickfield
