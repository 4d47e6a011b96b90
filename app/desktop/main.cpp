/*
 * Reads the command line, parses the whole script if one is named, starts the game and then lets
 * either the player or a ScriptRunner drive it. Parsing comes before DesktopGame is created, so a
 * script with a bad line ends the run before the game starts. Both ways of playing end in Close
 * before the exit code is returned.
 */
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "app/desktop/core/DesktopGame.h"
#include "app/desktop/core/DesktopOptions.h"
#include "app/script/ScriptParser.h"
#include "app/script/ScriptRunner.h"
#include "game/scenes/GameScenes.h"
#include "game/scenes/LoadingSceneBuilder.h"
#include "game/scenes/MainScene.h"

// hoofstride: the game in a desktop window, played with the mouse and keys, or by a script.
// Exit codes: 0 done (or the window closed), 1 a script failed, 2 the command line or the set-up
// was unusable.
int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    const auto options = desktop::DesktopOptions::Parse(args, error);
    if (!options) {
        std::cerr << "hoofstride: " << error << '\n' << desktop::DesktopOptions::Usage();
        return 2;
    }
    // Answered before a script is opened, so help given along with an unreadable script path still
    // prints the usage and returns 0.
    if (options->help) {
        std::cout << desktop::DesktopOptions::Usage();
        return 0;
    }

    std::vector<sim::ScriptCommand> commands;
    if (options->script) {
        std::optional<sim::ScriptError> parseError;
        if (*options->script == "-") {
            commands = sim::ScriptParser::Parse(std::cin, parseError);
        } else {
            std::ifstream in(*options->script);
            if (!in) {
                std::cerr << "hoofstride: cannot read the script " << *options->script << '\n';
                return 2;
            }
            commands = sim::ScriptParser::Parse(in, parseError);
        }
        // A script that opens but does not parse counts as a failed script, 1, while one that
        // cannot be opened above counts as unusable set-up, 2.
        if (parseError) {
            std::cerr << "line " << parseError->line << ": " << parseError->reason << '\n';
            return 1;
        }
    }

    sim::GameSetup game;
    game.registerAll = Trickfield::RegisterGameScenes;
    game.startupScene = Trickfield::kStartUpSceneName;
    game.startupBuilder = Trickfield::BuildLoadingScene;
    game.mainScene = Trickfield::kMainSceneName;
    game.mainBuilder = Trickfield::BuildMainScene;

    desktop::DesktopGame desktopGame(*options, game, &std::cout);
    if (!desktopGame.Start(error)) {
        std::cerr << "hoofstride: " << error << '\n';
        return 2;
    }
    if (!options->script) {
        desktopGame.Play();
        desktopGame.Close();
        return 0;
    }
    // The runner works on desktopGame, which therefore has to outlive it; the code is kept aside
    // so that Close still runs after a failed script.
    sim::ScriptRunner runner(desktopGame);
    desktopGame.AddScriptCommands(runner);
    const int code = runner.RunAll(commands, std::cerr);
    desktopGame.Close();
    return code;
}
