#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/world/RigDescription.h"

namespace Trickfield {

// Reads a rig from its authored JSON:
//
//   "palette": { "chestnut": "#9b4d25", "mane": [0.25, 0.12, 0.06] },
//   "joints": [ { "name": "barrel", "at": [0, 1.15, 0], "rot": [0, 0, 0],
//                 "parts": [ { "capsule": [0.36, 1.7], "rot": [90, 0, 0], "color": "chestnut" },
//                            { "box": [0.5, 0.06, 0.6], "at": [0, 0.4, 0], "color": "saddle" } ],
//                 "children": [ ... ] } ]
//
// A part is one of "box": [w, h, d], "sphere": [dx, dy, dz] (or one diameter), "capsule":
// [radius, length], "cylinder": [bottom radius, top radius, height], "torus": [radius, tube];
// with "at", "rot", "color" (a palette name, [r, g, b(, a)] or "#rrggbb"), "colors" (a list, one
// per copy), "segments", "rings", "faceted" and "glow". A joint may carry "effect", "merge",
// "jitter", and "around": { "count", "radius", "start", "step", "face": "centre" | "out" |
// "along" } or "row": { "count", "step": [dx, dy, dz] }.
class RigReader {
public:
    // The rig, or nothing with every fault found described in `problems`.
    static std::optional<RigDescription> Read(std::string_view text, std::string name,
                                              std::vector<std::string>& problems);
};

}  // namespace Trickfield
