/*
 * Holds the animation lint to the committed animator graphs and trick catalogue: it must find
 * nothing wrong with them as they are, and must name the fault once either is changed. Tests load
 * their data afresh, and those that look for faults first alter a graph or the catalogue in
 * memory. Lint sends the graph through the engine's own reader before the check, so an altered
 * graph must still be readable. Says then picks out a fault by its key words, which leaves the
 * rest of the wording free.
 */
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/anim/AnimatorGraphReader.h"
#include "game/core/SavedTricks.h"
#include "game/world/AnimationLint.h"

namespace Trickfield {
namespace {

using Json = nlohmann::ordered_json;

// A file that cannot be opened comes back as an empty string rather than an error; for the graphs,
// Json::parse then throws and the test fails there.
std::string ReadAsset(const std::string& path) {
    const char* folder = std::getenv("HOOFSTRIDE_ASSETS");
    std::ifstream in(std::filesystem::path(folder != nullptr ? folder : "assets") / path);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

std::vector<Trick> Catalogue() {
    return ReadSavedTricks(ReadAsset("tricks.json")).Value().trick;
}

std::vector<std::string> Lint(const Json& graph, Character character,
                              const std::vector<Trick>& catalogue) {
    std::vector<std::string> problems;
    const auto read = engine::AnimatorGraphReader::Read(graph.dump(), "graph", problems);
    EXPECT_NE(read, nullptr) << (problems.empty() ? "" : problems.front());
    // If the reader gives no graph, its own problems are returned in place of lint faults, so null
    // is not dereferenced and the caller still has messages to show.
    return read ? AnimationLint::Check(*read, character, catalogue) : problems;
}

Json Rider() {
    return Json::parse(ReadAsset("World/OmbryAnimator.json"));
}

Json Horse() {
    return Json::parse(ReadAsset("World/DrovanAnimator.json"));
}

// Drops every transition taken on the condition, as if that state had never been authored.
void DropTransitionsOn(Json& graph, const Json& condition) {
    Json kept = Json::array();
    for (const Json& t : graph["transitions"]) {
        bool uses = false;
        for (const Json& c : t.value("when", Json::array())) {
            // Whole JSON values are compared. A trigger is a bare string and a comparison is an
            // array, so dropping ["Trick", "==", 16] leaves a transition on 6 alone.
            uses = uses || c == condition;
        }
        if (!uses) {
            kept.push_back(t);
        }
    }
    graph["transitions"] = kept;
}

// All the words must occur in one and the same fault, in any order; words scattered over several
// faults do not count.
bool Says(const std::vector<std::string>& faults, const std::vector<std::string>& words) {
    for (const std::string& fault : faults) {
        bool all = true;
        for (const std::string& word : words) {
            all = all && fault.find(word) != std::string::npos;
        }
        if (all) {
            return true;
        }
    }
    return false;
}

TEST(AnimationLintTest, TheCommittedGraphsCoverTheCatalogue) {
    EXPECT_EQ(Lint(Rider(), Character::Rider, Catalogue()), std::vector<std::string>{});
    EXPECT_EQ(Lint(Horse(), Character::Horse, Catalogue()), std::vector<std::string>{});
}

TEST(AnimationLintTest, AMissingStateIsNamedByTrickStepAndValue) {
    struct Case {
        const char* name;
        Json condition;
        Character character;
        std::vector<std::string> expected;
    };
    // A step's "Trick" value is the trick's number plus ten for each step before it: the cartwheel
    // is trick 6, so its step 2 sets 6 + 10 = 16.
    const Case cases[] = {
        {"a step of a trick",
         Json::parse(R"(["Trick", "==", 16])"),
         Character::Rider,
         {"Cartwheel_on_Drovan", "step 2", "\"Trick\" to 16", "no state"}},
        {"a one-shot trick",
         "Standing_Spin",
         Character::Rider,
         {"Standing_Spin", "step 1", "trigger \"Standing_Spin\""}},
        {"the hoop's jump", "Flaming_Hoop", Character::Rider, {"trigger \"Flaming_Hoop\""}},
        {"the rider's missed hoop",
         "Flaming_HoopFail",
         Character::Rider,
         {"\"Flaming_HoopFail\"", "rider"}},
        {"the horse's missed hoop",
         "Flaming_HoopFail",
         Character::Horse,
         {"\"Flaming_HoopFail\"", "horse"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Loaded anew for each case, so that transitions dropped for one case are not missing in
        // the next.
        Json graph = c.character == Character::Rider ? Rider() : Horse();
        DropTransitionsOn(graph, c.condition);
        const auto faults = Lint(graph, c.character, Catalogue());
        EXPECT_TRUE(Says(faults, c.expected)) << (faults.empty() ? "no fault" : faults.front());
    }
}

TEST(AnimationLintTest, ACatalogueChangeNeedsItsStates) {
    std::vector<Trick> catalogue = Catalogue();
    // A fourth step for the arabesque, and the spin played step by step instead of in one go.
    catalogue[3].actionAndDuration.push_back({InputAction::tap, 1.0f});
    catalogue[4].isOneShotAnimation = false;
    const auto faults = Lint(Rider(), Character::Rider, catalogue);
    EXPECT_TRUE(Says(faults, {"Arabesque", "step 4", "\"Trick\" to 34"}));
    EXPECT_TRUE(Says(faults, {"Standing_Spin", "\"Trick\" to 5"}));
    // ...and the spin's trigger, which the game then no longer fires.
    EXPECT_TRUE(Says(faults, {"\"Standing_Spin\"", "never sets"}));
    // One fault for the added step (4 + 30 = 34), two for the spin: the exact count shows that the
    // change sets off no others.
    EXPECT_EQ(faults.size(), 3u);
}

TEST(AnimationLintTest, AParameterTheGameNeverSetsIsNamed) {
    Json graph = Horse();
    graph["parameters"]["Gallop"] = "bool";
    graph["parameters"]["Appreciation"] = "bool";  // the game fires it as a trigger
    graph["transitions"].push_back(
        Json::parse(R"({"from": "Idle", "to": "WalkOn", "when": ["Gallop"]})"));
    const auto faults = Lint(graph, Character::Horse, Catalogue());
    EXPECT_TRUE(Says(faults, {"horse", "\"Gallop\"", "never sets"}));
    EXPECT_TRUE(Says(faults, {"\"Appreciation\"", "as a bool", "as a trigger"}));
    // A rider's own parameter is no parameter of the horse's.
    Json stray = Horse();
    stray["parameters"]["Trick"] = "int";
    // No transition uses the stray parameter, so declaring it is enough to be reported.
    EXPECT_TRUE(Says(Lint(stray, Character::Horse, Catalogue()), {"\"Trick\"", "never sets"}));
}

}  // namespace
}  // namespace Trickfield
