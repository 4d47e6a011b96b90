#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "engine/runtime/SceneLoader.h"
#include "game/core/Tricks.h"

namespace sim {

// The scenes of the game an app runs. The two named builders are registered over what
// `registerAll` registers, so the app can announce them and hand the main scene another
// catalogue.
struct GameSetup {
    std::function<void(engine::SceneLoader&)> registerAll;
    std::string startupScene;
    engine::SceneLoader::Builder startupBuilder;
    std::string mainScene;
    engine::SceneLoader::Builder mainBuilder;

    // Reads a trick catalogue in the form of assets/tricks.json; nothing, with the reason in
    // `error`, when it cannot be read or used.
    static std::optional<Trickfield::Tricks> ReadCatalogue(const std::filesystem::path& file,
                                                           std::string& error);

    // Registers every scene on `loader`. Each of the two named scenes says "scene NAME" through
    // `say` as it is built; the main scene's game manager takes `catalogue` (when there is one)
    // instead of the authored catalogue. `catalogue` must outlive the loader.
    void Register(engine::SceneLoader& loader, const std::function<void(const std::string&)>& say,
                  const std::optional<Trickfield::Tricks>& catalogue) const;

    // Builds the first scene: the start-up scene, or the main scene when the splash is skipped
    // (or there is no start-up scene).
    void BuildFirstScene(engine::SceneLoader& loader, engine::Scene& scene, bool skipSplash) const;

    // Clears what the game keeps in static fields (the awaited input, the static events) once
    // its engine has gone, so the next engine starts as a new process would.
    static void ClearGameStatics();
};

}  // namespace sim
