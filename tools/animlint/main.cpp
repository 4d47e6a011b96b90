// animlint [ASSETS_FOLDER]
//
// Reads the trick catalogue (tricks.json) and the animator graphs of Ombry and Drovan
// (World/OmbryAnimator.json, World/DrovanAnimator.json) from the assets folder (by default the
// one this checkout was built with) and checks that every "Trick" value, one-shot trigger and
// "Fail" trigger the catalogue can produce has a state, and that no graph reads a parameter the
// game never sets. Prints one line per fault and exits with 1, or prints "ok" and exits with 0;
// a file that cannot be read gives exit code 2.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/anim/AnimatorGraphReader.h"
#include "game/core/SavedTricks.h"
#include "game/world/AnimationLint.h"

namespace {

std::optional<std::string> ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        std::cerr << "animlint: cannot read " << path.string() << "\n";
        return std::nullopt;
    }
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

}  // namespace

int main(int argc, char** argv) {
    using namespace Trickfield;
    const std::filesystem::path assets = argc > 1 ? argv[1] : HOOFSTRIDE_ASSETS_DIR;
    const auto catalogueText = ReadFile(assets / "tricks.json");
    if (!catalogueText) {
        return 2;
    }
    const Result<RootObject> catalogue = ReadSavedTricks(*catalogueText);
    if (!catalogue) {
        std::cerr << "animlint: tricks.json is not a usable catalogue: " << catalogue.Error()
                  << "\n";
        return 2;
    }
    struct Graph {
        const char* file;
        Character character;
    };
    int faults = 0;
    for (const Graph& g : {Graph{"World/OmbryAnimator.json", Character::Rider},
                           Graph{"World/DrovanAnimator.json", Character::Horse}}) {
        const auto text = ReadFile(assets / g.file);
        if (!text) {
            return 2;
        }
        std::vector<std::string> problems;
        const auto graph = engine::AnimatorGraphReader::Read(*text, g.file, problems);
        if (graph == nullptr) {
            for (const std::string& problem : problems) {
                std::cerr << "animlint: " << problem << "\n";
            }
            return 2;
        }
        for (const std::string& fault :
             AnimationLint::Check(*graph, g.character, catalogue.Value().trick)) {
            std::cout << fault << "\n";
            ++faults;
        }
    }
    if (faults == 0) {
        std::cout << "ok\n";
    }
    return faults == 0 ? 0 : 1;
}
