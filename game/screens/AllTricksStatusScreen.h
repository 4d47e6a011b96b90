#pragma once

#include <memory>

#include "engine/core/Color.h"
#include "engine/core/Event.h"
#include "engine/resources/Sprite.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/SnapScroller.h"
#include "engine/ui/TextLabel.h"
#include "game/screens/BackKeyAndScroll.h"
#include "game/ui/panel/ScreenBase.h"

namespace Trickfield {

class Trick;

// The progress screen: a card per trick with the show points that unlock it, a bar along the
// cards and the player's total. Its SetProgressBar is where show points unlock tricks; the home
// screen runs it every time it is shown.
class AllTricksStatusScreen : public ScreenBase {
public:
    engine::Slider* progressBar = nullptr;
    // Child i is the card of the catalogue's trick i, with children "NameText", "Thumbnail" and
    // "ValueTitle".
    engine::Transform* contentParent = nullptr;
    engine::SnapScroller* scrollView = nullptr;
    std::shared_ptr<engine::Sprite> unLocked;
    engine::TextLabel* earnedPointsText = nullptr;
    engine::RectTransform* earnedPointsBase = nullptr;
    // The unlock notice; a text label sits among its children.
    engine::SceneObject* notifficationDescription = nullptr;
    engine::Color enabledColor = engine::Color::White();

    // True once the cards show the current unlocks; an unlock clears it.
    bool isUnlockSet = false;

    void Activate() override;
    // The unlock evaluation: unlocks, in catalogue order, every trick whose threshold the show
    // points have reached, raises "Notification" for each, and sets the bar.
    void SetProgressBar();

    // Maps OldValue from the range OldMin..OldMax onto NewMin..NewMax.
    static float ConvertRange(float OldMax, float OldMin, float NewMax, float NewMin,
                              float OldValue);

    // The back button, bound to it by the scene builder.
    void OnBackButton();

protected:
    void Awake() override;
    void OnDisable() override;

private:
    void OnBackButtonClicked();
    void SetUnlockPoints();
    void SetLockAndUnlockImage();
    void ShowAllUnlocked();
    engine::TextLabel* NoticeLabel() const;

    BackKeyAndScroll backKeyAndScroll_;
};

}  // namespace Trickfield
