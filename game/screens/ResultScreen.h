#pragma once

#include "engine/scene/SceneObject.h"
#include "engine/ui/TextLabel.h"
#include "game/gameplay/IRoutineResult.h"
#include "game/ui/panel/ScreenBase.h"

namespace Trickfield {

// Follows a successful routine: adds the routine's show points to the total, says how many were
// earned and leads back home, where new unlocks are announced.
class ResultScreen : public ScreenBase, public IRoutineResult {
public:
    engine::TextLabel* resultsText = nullptr;
    // The celebration, shown while the screen is.
    engine::SceneObject* vfx = nullptr;

    void Activate() override;
    void Deactivate() override;
    void SetResultText(int earnedPoints) override;

    // The home button, bound to it by the scene builder.
    void OnHomeButton();

protected:
    void OnDisable() override;
};

}  // namespace Trickfield
