/*
 * Runs one headless session of the game from the command line. The options are parsed first, then
 * the whole script if one is named, and only then is the simulator started and handed to the
 * autoplay bot or the script runner, whose result becomes the exit code. Each stage returns early
 * on failure, so no engine is built for an unusable command line or a script that does not parse.
 */
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "app/script/ScriptParser.h"
#include "app/script/ScriptRunner.h"
#include "app/sim/core/Autoplay.h"
#include "app/sim/core/SimOptions.h"
#include "app/sim/core/Simulator.h"
#include "game/scenes/GameScenes.h"
#include "game/scenes/LoadingSceneBuilder.h"
#include "game/scenes/MainScene.h"

// hoofstride-sim: the game, headless, driven by a script or by the autoplay bot.
// Exit codes: 0 done, 1 a script failed, 2 the command line or the set-up was unusable.
int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    const auto options = sim::SimOptions::Parse(args, error);
    if (!options) {
        std::cerr << "hoofstride-sim: " << error << '\n' << sim::SimOptions::Usage();
        return 2;
    }
    if (options->help) {
        std::cout << sim::SimOptions::Usage();
        return 0;
    }

    std::vector<sim::ScriptCommand> commands;
    if (options->script) {
        std::optional<sim::ScriptError> parseError;
        // The name "-" reads the script from standard input instead of a file.
        if (*options->script == "-") {
            commands = sim::ScriptParser::Parse(std::cin, parseError);
        } else {
            std::ifstream in(*options->script);
            if (!in) {
                std::cerr << "hoofstride-sim: cannot read the script " << *options->script << '\n';
                return 2;
            }
            commands = sim::ScriptParser::Parse(in, parseError);
        }
        // A script that was read but does not parse gives 1, while an unreadable file gives 2.
        if (parseError) {
            std::cerr << "line " << parseError->line << ": " << parseError->reason << '\n';
            return 1;
        }
    }

    sim::GameSetup game;
    game.registerAll = Trickfield::RegisterGameScenes;
    game.startupScene = "LoadingScene";
    game.startupBuilder = Trickfield::BuildLoadingScene;
    game.mainScene = Trickfield::kMainSceneName;
    game.mainBuilder = Trickfield::BuildMainScene;

    // The simulator writes to standard output and errors go to standard error, so the two can be
    // redirected separately.
    sim::Simulator simulator(*options, game, &std::cout);
    if (!simulator.Start(error)) {
        std::cerr << "hoofstride-sim: " << error << '\n';
        return 2;
    }
    sim::ScriptRunner runner(simulator);
    // Autoplay comes first: with it on, commands parsed above are not run.
    if (options->autoplay) {
        return sim::Autoplay(simulator, runner).Run(std::cerr);
    }
    return runner.RunAll(commands, std::cerr);
}
