#pragma once

#include <string>
#include <vector>

#include "engine/anim/AnimatorGraph.h"
#include "game/world/AnimationContract.h"

namespace Trickfield {

class Trick;

// Proves a character's animation graph against what the gameplay sets (AnimationContract):
// every value the catalogue can produce leads to a state, and the graph reads no parameter the
// game never sets (nor one of another kind). Each fault found is one line naming the missing or
// stray piece.
class AnimationLint {
public:
    static std::vector<std::string> Check(const engine::AnimatorGraph& graph, Character character,
                                          const std::vector<Trick>& catalogue);
};

}  // namespace Trickfield
