/*
 * Runs the random player against the real game and checks that its runs can be repeated. One test
 * compares the recorded events of equal and different seeds; the other forces an invariant to
 * break, then feeds the script the monkey printed to a second game and expects the same failure.
 * Both build their games through one helper, which starts the simulator before it attaches the
 * script runner.
 */
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "TempFolder.h"
#include "app/script/ScriptParser.h"
#include "app/script/ScriptRunner.h"
#include "app/sim/core/Monkey.h"
#include "app/sim/core/Simulator.h"
#include "engine/runtime/Engine.h"
#include "game/core/AllEnums.h"
#include "game/core/GameManager.h"
#include "game/scenes/GameScenes.h"
#include "game/scenes/LoadingSceneBuilder.h"
#include "game/scenes/MainScene.h"

namespace sim {
namespace {

// The real game in the simulator over a fresh data folder, with the simulator's own commands.
struct Game {
    explicit Game(std::uint32_t seed) {
        SimOptions options;
        options.dataDir = data.path();
        options.seed = seed;
        GameSetup setup;
        setup.registerAll = Trickfield::RegisterGameScenes;
        setup.startupScene = "LoadingScene";
        setup.startupBuilder = Trickfield::BuildLoadingScene;
        setup.mainScene = Trickfield::kMainSceneName;
        setup.mainBuilder = Trickfield::BuildMainScene;
        simulator = std::make_unique<Simulator>(options, setup, nullptr);
        std::string error;
        EXPECT_TRUE(simulator->Start(error)) << error;
        runner = std::make_unique<ScriptRunner>(*simulator);
        simulator->AddScriptCommands(*runner);
    }

    // Members are destroyed in reverse order: the runner first, then the simulator it was built
    // on, and the data folder last, once nothing uses it.
    TempFolder data;
    std::unique_ptr<Simulator> simulator;
    std::unique_ptr<ScriptRunner> runner;
};

// Forced to break as soon as the monkey has left the home screen's first state, so a failure
// can be had on demand, in the middle of a run.
void ForbidLeavingTheMainMenu(Simulator& simulator) {
    simulator.invariants().Add(
        "still in the main menu", [](engine::Engine&) -> Invariants::Problem {
            const auto* manager = Trickfield::GameManager::GetInstance();
            // A missing manager counts as the invariant holding, so the frames before it exists
            // cannot trip the check.
            if (manager != nullptr && manager->gameState() != Trickfield::GameState::MainMenu) {
                return std::string("the state is ") +
                       std::string(Trickfield::ToString(manager->gameState()));
            }
            return std::nullopt;
        });
}

TEST(MonkeyTest, TheSameSeedPlaysTheSameRunAndAnotherSeedAnother) {
    std::vector<std::vector<std::string>> runs;
    for (const std::uint32_t seed : {7u, 7u, 8u}) {
        // A new game per pass, so no saved progress from one run can alter the next.
        Game game(seed);
        Monkey monkey(*game.simulator, *game.runner, seed);
        std::ostringstream out;
        std::ostringstream log;
        EXPECT_EQ(monkey.Run(300, out, log), 0) << log.str() << out.str();
        EXPECT_NE(log.str().find("300 events with seed"), std::string::npos) << log.str();
        runs.push_back(monkey.played());
    }
    EXPECT_EQ(runs[0], runs[1]);
    EXPECT_NE(runs[0], runs[2]);
}

TEST(MonkeyTest, ThePrintedScriptReplaysTheBrokenInvariantAtTheSameLineAndFrame) {
    std::string script;
    std::string reason;
    {
        // The block ends the first game before the replay begins; only the script and the reason
        // are carried out of it.
        Game game(3);
        ForbidLeavingTheMainMenu(*game.simulator);
        Monkey monkey(*game.simulator, *game.runner, 3);
        std::ostringstream out;
        std::ostringstream log;
        // 5000 is a ceiling, not a length: the run returns 1 once the invariant breaks. Without a
        // break there is nothing to replay, hence the fatal check.
        ASSERT_EQ(monkey.Run(5000, out, log), 1) << "the forced invariant never broke";
        script = out.str();
        ASSERT_TRUE(game.simulator->invariants().failure().has_value());
        reason = *game.simulator->invariants().failure();
        EXPECT_NE(reason.find("still in the main menu: the state is"), std::string::npos) << reason;
        EXPECT_NE(script.find("--seed 3"), std::string::npos) << script;
    }

    // The seed is given again by hand, since only the commands are taken from the parsed script.
    Game replay(3);
    ForbidLeavingTheMainMenu(*replay.simulator);
    std::optional<ScriptError> parseError;
    const auto commands = ScriptParser::Parse(script, parseError);
    ASSERT_FALSE(parseError.has_value()) << parseError->reason;
    std::ostringstream err;
    EXPECT_EQ(replay.runner->RunAll(commands, err), 1);
    // The failure must fall on the last command, so the script ends exactly where the first run
    // broke.
    EXPECT_NE(err.str().find("line " + std::to_string(commands.back().line) + ": " +
                             commands.back().name + ": invariant broken: " + reason),
              std::string::npos)
        << err.str();
}

}  // namespace
}  // namespace sim
