#include <stdlib.h>

#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/game/HoofstrideGame.h"
#include "app/script/ScriptFile.h"
#include "app/script/ScriptRunner.h"
#include "app/sim/core/Autoplay.h"
#include "app/sim/core/Monkey.h"
#include "app/sim/core/SimOptions.h"
#include "app/sim/core/Simulator.h"

namespace {

// The monkey plays from an empty folder, so that the script it prints replays the same run: a
// fresh temporary one unless a folder is given, which must then be empty.
bool PrepareMonkeyFolder(sim::SimOptions& options, bool& temporary, std::string& error) {
    std::error_code code;
    if (!options.dataDir.empty()) {
        if (std::filesystem::exists(options.dataDir, code) &&
            !std::filesystem::is_empty(options.dataDir, code)) {
            error = "the monkey needs an empty data folder, so that its run can be replayed; " +
                    options.dataDir.string() + " is not empty";
            return false;
        }
        return true;
    }
    std::string pattern = (std::filesystem::temp_directory_path(code) / "hoofstride-monkey-XXXXXX");
    if (mkdtemp(pattern.data()) == nullptr) {
        error = "cannot make a temporary data folder for the monkey";
        return false;
    }
    options.dataDir = pattern;
    temporary = true;
    return true;
}

}  // namespace

// hoofstride-sim: the game, headless, driven by a script, by the autoplay bot or by the monkey.
// Exit codes: 0 done, 1 a script failed (or the monkey broke an invariant), 2 the command line
// or the set-up was unusable.
int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    auto options = sim::SimOptions::Parse(args, error);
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

    bool temporaryFolder = false;
    if (options->monkey) {
        if (!options->seed) {
            options->seed = 1;
        }
        if (!PrepareMonkeyFolder(*options, temporaryFolder, error)) {
            std::cerr << "hoofstride-sim: " << error << '\n';
            return 2;
        }
    }

    // The monkey's transcript would run to millions of lines: it prints only its outcome.
    auto simulator =
        std::make_unique<sim::Simulator>(*options, game, options->monkey ? nullptr : &std::cout);
    if (!simulator->Start(error)) {
        std::cerr << "hoofstride-sim: " << error << '\n';
        return 2;
    }
    sim::ScriptRunner runner(*simulator);
    simulator->AddScriptCommands(runner);
    if (options->monkey) {
        const int code = sim::Monkey(*simulator, runner, *options->seed)
                             .Run(*options->monkey, std::cout, std::cerr);
        simulator.reset();  // its last save goes into the folder before the folder goes
        if (temporaryFolder && code == 0) {
            std::error_code ignored;
            std::filesystem::remove_all(options->dataDir, ignored);
        }
        return code;
    }
    if (options->autoplay) {
        return sim::Autoplay(*simulator, runner).Run(std::cerr);
    }
    return runner.RunAll(commands, std::cerr);
}
