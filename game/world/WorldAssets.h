#pragma once

#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "game/world/EffectLibrary.h"
#include "game/world/RigDescription.h"

namespace engine {
class Animator;
class Engine;
class SceneObject;
}  // namespace engine

namespace Trickfield {

// The authored world as the scene builder uses it: rigs, animator graphs and effects from the
// assets' World folder. Every fault in them goes to the log with the file and the piece at
// fault; what cannot be read is left out, so a broken file costs its own part of the world and
// nothing else.
class WorldAssets {
public:
    explicit WorldAssets(engine::Engine& engine);

    // World/Effects, read on first use.
    const EffectLibrary& effects();
    // The rig at `path` ("World/Drovan"), or nothing.
    std::optional<RigDescription> ReadRig(std::string_view path);
    // Builds the rig at `path` under `parent`; returns the objects made for its top joints.
    std::vector<engine::SceneObject*> BuildRig(std::string_view path, engine::SceneObject& parent);
    // Puts an animator playing the graph at `path` ("World/OmbryAnimator") on the character,
    // whose rig and animation controller are in place. Null when the graph cannot be loaded.
    engine::Animator* Animate(engine::SceneObject& character, std::string_view path);

private:
    engine::Engine& engine_;
    std::optional<EffectLibrary> effects_;
};

}  // namespace Trickfield
