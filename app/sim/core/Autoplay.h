#pragma once

#include <functional>
#include <optional>
#include <ostream>
#include <string>

namespace sim {

class ScriptRunner;
class Simulator;

// A bot that plays a new player's first session with the same commands a script uses: the
// tutorial, practising both starter tricks until they are ready, routines of the two (A B A B A)
// and their results until coming home unlocks a trick, the new-trick popup, and practising the
// new trick.
class Autoplay {
public:
    Autoplay(Simulator& simulator, ScriptRunner& runner);

    // 0 when the journey reached its end; 1 with the step that failed reported on `err`.
    int Run(std::ostream& err);

private:
    using Outcome = std::optional<std::string>;

    // Runs one script line.
    Outcome Do(const std::string& line);
    // Gives the gameplay every input it asks for until `done` holds.
    Outcome PlayUntil(const std::function<bool()>& done, double limitSeconds,
                      const std::string& what);
    Outcome WaitFor(const std::function<bool()>& done, double limitSeconds,
                    const std::string& what);

    Outcome FirstStart();
    Outcome Tutorial();
    Outcome PractiseUntilReady(const std::string& trick);
    // From the home screen or the practice list: builds A B A B A, performs it, ends on the
    // result screen.
    Outcome PerformRoutine();
    Outcome RoutinesUntilUnlock();
    Outcome NewTrick();

    bool Shown(const std::string& panelClass) const;
    bool Active(const std::string& objectName) const;
    bool ReadyToPerform(const std::string& trick) const;

    Simulator& sim_;
    ScriptRunner& runner_;
    std::string step_;
};

}  // namespace sim
