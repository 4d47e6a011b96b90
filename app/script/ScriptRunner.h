#pragma once

#include <functional>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "app/script/ScriptCommand.h"
#include "app/script/ScriptParser.h"

namespace sim {

class ScriptedGame;

// Runs script commands on a game (the simulator, or the desktop game's window): the time
// commands, the player's input, looking at the scene, and checks. Each command either does what
// it says or gives the reason it could not.
class ScriptRunner {
public:
    static constexpr double kDefaultWaitLimit = 60.0;

    using Outcome = std::optional<std::string>;
    using Command = std::function<Outcome(const std::vector<std::string>&)>;

    explicit ScriptRunner(ScriptedGame& game);

    // Adds a command of the app's own (the desktop's keyboard), checked like the others.
    void AddCommand(const std::string& name, std::size_t minArgs, std::size_t maxArgs, Command run);

    // The first command with an unknown name or a wrong number of words, if any, so a script
    // with a typo near its end fails before anything runs.
    std::optional<ScriptError> Check(const std::vector<ScriptCommand>& commands) const;

    // Runs one command; the reason when it failed.
    std::optional<std::string> Run(const ScriptCommand& command);

    // Checks, then runs every command in order until one fails or the game quits. The exit
    // code: 0 when the script ran to its end (or the game closed itself), 1 on a failure, which
    // is reported on `err` with its line number.
    int RunAll(const std::vector<ScriptCommand>& commands, std::ostream& err);

    bool Knows(const std::string& name) const { return table_.count(name) != 0; }

private:
    struct Entry {
        std::size_t minArgs = 0;
        std::size_t maxArgs = 0;
        Command run;
    };

    void Add(const std::string& name, std::size_t minArgs, std::size_t maxArgs, Command run);
    void AddTimeCommands();
    void AddInputCommands();
    void AddLookingCommands();
    void AddChecks();

    // Writes "input ..." to the transcript, so it reads like a play-by-play.
    void Echo(const std::string& input);
    // The reason an input that needs frames cannot be given now (a paused game gets none).
    Outcome Refused() const;
    // Echoes and gives an input that needs frames, unless it is refused.
    Outcome Touch(const std::string& input, const std::function<void()>& give);
    Outcome Click(const std::vector<std::string>& args);
    Outcome TapAt(const std::vector<std::string>& args);
    Outcome Drag(const std::vector<std::string>& args);
    Outcome Scroll(const std::vector<std::string>& args);
    // A point on the screen from two words, or why they are not one.
    std::optional<glm::vec2> ScreenPoint(const std::string& x, const std::string& y,
                                         std::string& problem) const;
    Outcome DoExpected();
    Outcome WaitLog(const std::vector<std::string>& args);
    Outcome WaitInput(const std::vector<std::string>& args);
    Outcome ExpectInteractable(const std::string& name, bool wanted);
    Outcome ExpectStore(const std::vector<std::string>& args);

    ScriptedGame& sim_;
    std::map<std::string, Entry> table_;
};

}  // namespace sim
