#pragma once

#include <string_view>
#include <vector>

#include "engine/routine/Routine.h"
#include "game/core/ActionAndDuration.h"
#include "game/core/AllEnums.h"
#include "game/gameplay/BalanceMeter.h"
#include "game/gameplay/GameplayHud.h"
#include "game/gameplay/GestureWait.h"
#include "game/gameplay/RingCharacters.h"

namespace Trickfield {

class GamePlayScreen;
class Trick;

// One run on the ring, step by step: the mount, the rider's posture, each step's gesture and its
// animation held for the step's time, and the run's ending. A practice walks one trick without a
// time limit; a performance walks the routine's tricks, each input within its time.
//
// The run is played as the ring's timed routines, so stopping them (a reset, the screen hidden)
// stops it. It works the balance meter, the HUD and the two characters through their own handles,
// and asks for every gesture through the ring's gesture wait.
class TrickRun {
public:
    TrickRun(GamePlayScreen& ring, GestureWait& gestures, RingCharacters& characters,
             GameplayHud& hud, BalanceMeter& meter)
        : ring_(ring), gestures_(gestures), characters_(characters), hud_(hud), meter_(meter) {}

    engine::Routine Practice(Trick& trick);
    engine::Routine Perform(std::vector<TrickType> tricks, bool isDaily);

    // Sitting tricks keep the meter off while their inputs are awaited, except these two.
    static bool BalancesWhileWaitingSeated(TrickType type);

private:
    // Both kinds of run.
    engine::Routine MountRider();
    engine::Routine PlayStep(const Trick& trick, bool standUpSwipe);
    engine::Routine HoldStep(const Trick& trick, ActionAndDuration step, bool isPractice);
    // `last` is the run's last trick, if it has any.
    engine::Routine Bow(const Trick* last);
    engine::Routine WaitForFall();
    engine::Routine CountedPause(float seconds);

    // Practice.
    void BeginPractice();
    void TeachTiltOnce(bool balancing);
    engine::Routine PracticeStep(const Trick& trick, ActionAndDuration step,
                                 const GestureRules& rules);
    void KeepPracticeProgress(Trick& trick) const;
    engine::Routine PracticeFailed(TrickType type);
    engine::Routine PracticeSucceeded(const Trick& trick);

    // Performance.
    Trick& RecordOf(TrickType type) const;
    std::string_view ReadyNotice(bool isDaily, int count) const;
    GestureRules PerformRules() const;
    engine::Routine PerformOne(const Trick& trick, int count, bool isDaily,
                               const GestureRules& rules);
    engine::Routine PerformStep(const Trick& trick, ActionAndDuration step, bool isDaily,
                                const GestureRules& rules);
    engine::Routine TakePosture(const Trick& trick, bool& standUpSwipe);
    engine::Routine SitDown();
    engine::Routine StandUp();
    bool BalancesWhileAwaiting(const Trick& trick, ActionAndDuration step, bool standUpSwipe) const;
    void FailOnMissedInput(const Trick& trick, ActionAndDuration step);
    engine::Routine TrickDone(const Trick& trick, int count, bool isDaily);
    engine::Routine PerformFailed();

    GamePlayScreen& ring_;
    GestureWait& gestures_;
    RingCharacters& characters_;
    GameplayHud& hud_;
    BalanceMeter& meter_;

    // The state of the run in progress.
    bool sitting_ = true;
    float trickTime_ = 0.0f;   // seconds of the current trick played
    int trickOffset_ = 0;      // the rider's trick number grows by ten with each step
    bool tiltTaught_ = false;  // the practice has shown the balancing lesson
};

}  // namespace Trickfield
