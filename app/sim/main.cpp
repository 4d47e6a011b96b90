#include <iostream>
#include <string>
#include <vector>

#include "app/game/HoofstrideGame.h"
#include "app/script/ScriptFile.h"
#include "app/script/ScriptRunner.h"
#include "app/sim/core/Autoplay.h"
#include "app/sim/core/SimOptions.h"
#include "app/sim/core/Simulator.h"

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
        if (const int code = sim::ReadScriptFile(*options->script, "hoofstride-sim", std::cin,
                                                 std::cerr, commands);
            code != 0) {
            return code;
        }
    }

    const sim::GameSetup game = sim::HoofstrideGame();

    sim::Simulator simulator(*options, game, &std::cout);
    if (!simulator.Start(error)) {
        std::cerr << "hoofstride-sim: " << error << '\n';
        return 2;
    }
    sim::ScriptRunner runner(simulator);
    if (options->autoplay) {
        return sim::Autoplay(simulator, runner).Run(std::cerr);
    }
    return runner.RunAll(commands, std::cerr);
}
