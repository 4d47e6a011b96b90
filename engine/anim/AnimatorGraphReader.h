#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimatorGraph.h"

namespace engine {

// Reads an animator graph from its authored JSON:
//
//   "parameters":  { "Trick": "int", "isSittingRequired": { "kind": "bool", "default": true } }
//   "poses":       { "Sit": { "hips": { "pos": [0, 0.9, 0] }, "legL": { "rot": [-70, 0, -12] } },
//                    "SitWave": { "base": "Sit", "armR": { "rot": [0, 0, 150] } },
//                    "SitWaveLeft": { "mirror": "SitWave" } }
//   "clips":       { "Wave": { "duration": 1.5, "loop": true,
//                              "keys": [[0, "Sit"], [0.5, "SitWave"], [1.0, "Sit"]] } }
//   "states":      { "Seated": { "clip": "Sit", "tags": ["seated"] },
//                    "Gait": { "blend": "Blend", "clips": [["Trot", 0], ["Run", 1]] } }
//   "transitions": [ { "from": "Seated", "to": "Waving", "when": [["Trick", "==", 2]],
//                      "fade": 0.3 },
//                    { "from": "#standing", "to": "Fall", "when": ["isFailed"] },
//                    { "from": "Waving", "to": "Seated", "after": "end" } ]
//   "layers":      [ { "blend": "Blend", "clips": [["LeanRight", -1], ["LeanLeft", 1]],
//                      "tags": ["leans"], "fade": 0.3 } ]
//   "entry":       "Seated"
//
// A pose names joints with their turn ("rot", Euler degrees) and offset ("pos") from rest;
// "rot+" and "pos+" add to what the base pose says. A pose may start from another ("base") or
// from another's mirror image ("mirror": left and right swapped, joints ending in L and R trade
// places). A joint a pose does not name stays at rest. Conditions: "Name" (a trigger set, or a
// bool true), "!Name" (a bool false), or [name, "==" | "!=" | ">" | "<", value]. "after" and
// "before" bound the time spent in the state (seconds, or "end" for its clip's length). "from"
// takes a state, "#tag" for every state with the tag, "*" for every state, or a list of these; a
// state never transitions to itself through a tag or "*". Transitions are tried in the order
// written.
class AnimatorGraphReader {
public:
    // The graph, or null with every problem found described in `problems`.
    static std::shared_ptr<AnimatorGraph> Read(std::string_view text, std::string name,
                                               std::vector<std::string>& problems);
};

}  // namespace engine
