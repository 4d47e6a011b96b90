/*
 * Loads rigs, effects and animator graphs through the engine's resources and turns them into scene
 * objects and components. Building a rig reads its description, then hands it to a RigBuilder
 * together with the effect library; animating is a separate step on a character that already
 * exists. Effects are kept in this object, while rigs can be kept on a shelf from the engine's
 * config.
 */
#include "game/world/WorldAssets.h"

#include <memory>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorGraphLoader.h"
#include "engine/core/Log.h"
#include "engine/resources/ResourceShelf.h"
#include "engine/resources/Resources.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/SceneObject.h"
#include "game/world/RigBuilder.h"
#include "game/world/RigReader.h"

namespace Trickfield {

WorldAssets::WorldAssets(engine::Engine& engine) : engine_(engine) {}

const EffectLibrary& WorldAssets::effects() {
    if (!effects_) {
        std::vector<std::string> problems;
        const auto text =
            engine_.resources().LoadText("World/Effects", engine::Resources::IfMissing::Warn);
        // A file that cannot be loaded gives an empty library, which is kept all the same, so
        // loading and its log lines happen once per WorldAssets.
        effects_ = text ? EffectLibrary::Read(text->text, problems) : EffectLibrary{};
        for (const std::string& problem : problems) {
            engine_.log().Error("World/Effects: " + problem);
        }
    }
    return *effects_;
}

std::optional<RigDescription> WorldAssets::ReadRig(std::string_view path) {
    // A rig an earlier engine of this process read whole is not parsed again; one with faults
    // is, so that every engine reports them.
    const std::shared_ptr<engine::ResourceShelf>& shelf = engine_.config().shelf;
    // "World/Drovan" becomes "rig World/Drovan"; finding and keeping must use the same key.
    const std::string key = "rig " + std::string(path);
    if (shelf) {
        if (const auto kept = shelf->FindMade<RigDescription>(key)) {
            // The caller gets a copy, so changing it leaves the shelf's rig as it was.
            return *kept;
        }
    }
    const auto text = engine_.resources().LoadText(path, engine::Resources::IfMissing::Warn);
    if (!text) {
        return std::nullopt;
    }
    std::vector<std::string> problems;
    auto rig = RigReader::Read(text->text, std::string(path), problems);
    for (const std::string& problem : problems) {
        engine_.log().Error("Rig " + problem);
    }
    // A rig with problems may still be returned and built; it is just not kept.
    if (shelf && rig && problems.empty()) {
        shelf->KeepMade(key, std::make_shared<const RigDescription>(*rig));
    }
    return rig;
}

std::vector<engine::SceneObject*> WorldAssets::BuildRig(std::string_view path,
                                                        engine::SceneObject& parent) {
    const auto rig = ReadRig(path);
    if (!rig) {
        return {};
    }
    // The builder gets a pointer into effects_, which stays put because the library is never
    // replaced once read.
    RigBuilder builder(engine_, &effects());
    return builder.Build(*rig, parent);
}

engine::Animator* WorldAssets::Animate(engine::SceneObject& character, std::string_view path) {
    auto graph =
        engine_.resources().Load<engine::AnimatorGraph>(path, engine::Resources::IfMissing::Warn);
    if (!graph) {
        engine_.log().Error("\"" + character.name() + "\" stands still: its animator graph " +
                            std::string(path) + " could not be loaded");
        return nullptr;
    }
    // Added only once the graph is there, so a failed load leaves no animator on the character.
    auto& animator = character.AddComponent<engine::Animator>();
    animator.Use(std::move(graph));
    return &animator;
}

}  // namespace Trickfield
