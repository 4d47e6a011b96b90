#pragma once

namespace Trickfield {

// The screen a finished routine hands its show points to. The gameplay knows it only through
// this, so the screens can depend on the gameplay and not the other way round.
class IRoutineResult {
public:
    virtual ~IRoutineResult() = default;
    // Adds the points to the game manager's total and shows them.
    virtual void SetResultText(int earnedPoints) = 0;
};

}  // namespace Trickfield
