/*
 * Connects a game's scenes to the engine's loader and reads a replacement trick catalogue.
 * Register wraps the two named builders so that building a scene first announces it, then runs the
 * real builder, then, for the main scene, puts the catalogue into the GameManager. BuildFirstScene
 * relies on those registrations, so Register has to come before it.
 */
#include "app/script/GameSetup.h"

#include <fstream>
#include <sstream>
#include <utility>

#include "engine/scene/Scene.h"
#include "game/core/GameManager.h"
#include "game/core/SavedTricks.h"
#include "game/input/InputDetector.h"
#include "game/input/SwipeController.h"

namespace sim {

namespace {

bool ReadFile(const std::filesystem::path& file, std::string& text) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        return false;
    }
    std::ostringstream content;
    // For an empty file this sets the fail bit on content only, so the caller gets an empty text
    // and true.
    content << in.rdbuf();
    text = content.str();
    return true;
}

using Say = std::function<void(const std::string&)>;

// The returned builder owns copies of the name, the builder and the callback but only points at
// the catalogue. It looks there each time the scene is built, so a catalogue filled in after
// registering is still used.
engine::SceneLoader::Builder Announced(const std::string& name,
                                       engine::SceneLoader::Builder builder, const Say& say,
                                       const std::optional<Trickfield::Tricks>* catalogue) {
    return [name, builder = std::move(builder), say, catalogue](engine::Scene& scene) {
        if (say) {
            say("scene " + name);
        }
        builder(scene);
        if (catalogue == nullptr || !catalogue->has_value()) {
            return;
        }
        // The components wake once the builder's batch closes, so the game manager reads this
        // catalogue as if it were the authored one.
        auto* manager = scene.FindObjectOfType<Trickfield::GameManager>(true);
        if (manager == nullptr) {
            if (say) {
                say("log error: the main scene has no game manager to take the catalogue");
            }
            return;
        }
        manager->availableTricks = **catalogue;
    };
}

}  // namespace

std::optional<Trickfield::Tricks> GameSetup::ReadCatalogue(const std::filesystem::path& file,
                                                           std::string& error) {
    std::string text;
    if (!ReadFile(file, text)) {
        error = "cannot read the catalogue " + file.string();
        return std::nullopt;
    }
    Trickfield::Result<Trickfield::RootObject> read = Trickfield::ReadSavedTricks(text);
    if (!read) {
        error = "the catalogue " + file.string() + " is unusable: " + read.Error();
        return std::nullopt;
    }
    Trickfield::Tricks catalogue;
    // Only the trick list is taken over; anything else in Tricks stays as default-constructed.
    catalogue.trick = std::move(read).Value().trick;
    return catalogue;
}

void GameSetup::Register(engine::SceneLoader& loader, const Say& say,
                         const std::optional<Trickfield::Tricks>& catalogue) const {
    // Has to run first: done last, it would put the plain builders back over the announcing ones.
    if (registerAll) {
        registerAll(loader);
    }
    if (startupBuilder) {
        loader.Register(startupScene, Announced(startupScene, startupBuilder, say, nullptr));
    }
    if (mainBuilder) {
        loader.Register(mainScene, Announced(mainScene, mainBuilder, say, &catalogue));
    }
}

void GameSetup::BuildFirstScene(engine::SceneLoader& loader, engine::Scene& scene,
                                bool skipSplash) const {
    // Asking the loader instead of testing startupBuilder also counts a start-up scene that only
    // registerAll supplied.
    const bool splash = !skipSplash && loader.Has(startupScene);
    loader.BuildNow(scene, splash ? startupScene : mainScene);
}

// Removes every listener, whoever added it, so a SceneWatcher still at work would stop getting
// gestures and shakes.
void GameSetup::ClearGameStatics() {
    Trickfield::SwipeController::expectedInput = Trickfield::InputAction::none;
    Trickfield::SwipeController::InputEvent.RemoveAll();
    Trickfield::InputDetector::OnDeviceShake.RemoveAll();
    Trickfield::InputDetector::OnTilt.RemoveAll();
    Trickfield::GameManager::UpdateHandler.RemoveAll();
    Trickfield::GameManager::BackButtonClicked.RemoveAll();
}

}  // namespace sim
