#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Event.h"

namespace engine {
class Engine;
}  // namespace engine

namespace sim {

// What must hold in every frame of any game, however it is played: no error in the log, the show
// points never below zero, no trick practised past its total, a routine of five slots that keeps
// the neighbour rule, the time scale back at 1 whenever no popup, lost focus, pause or hoop jump
// holds it, and a data folder that the next start reads back whole. The first broken one is kept
// (with the frame it broke in); later frames are not checked against it again.
class Invariants {
public:
    using Problem = std::optional<std::string>;
    using Check = std::function<Problem(engine::Engine&)>;

    // Adds a check of one's own (a test's); it runs after the built-in ones every frame.
    void Add(std::string name, Check check);

    // A new engine is running (the first start or a restart): listen to its log and check that
    // it read the data folder the last one left, points included.
    void Started(engine::Engine& engine);
    // The running engine is about to end: what it leaves in the data folder is remembered.
    void Ending(engine::Engine& engine);
    // It has shut down (its last save written): an error in that counts too.
    void Ended(engine::Engine& engine);
    // The app lost or regained focus; a game without focus may stand still.
    void SetFocused(bool focused) { focused_ = focused; }

    // Runs every check on the frame just ended.
    void CheckFrame(engine::Engine& engine);

    // The first invariant broken, with when; nothing while all hold.
    const Problem& failure() const { return failure_; }

private:
    void Fail(const std::string& problem, engine::Engine& engine);
    static Problem PointsAndProgress(engine::Engine& engine);
    static Problem RoutineSlots(engine::Engine& engine);
    Problem TimeScale(engine::Engine& engine) const;

    std::vector<std::pair<std::string, Check>> extra_;
    engine::Engine* listened_ = nullptr;
    engine::EventToken logToken_ = 0;
    std::optional<std::string> loggedError_;
    std::optional<int> pointsLeft_;  // the points the last engine left in the store
    bool focused_ = true;
    Problem failure_;
};

}  // namespace sim
