#pragma once

#include <string>

#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/TextLabel.h"
#include "game/core/Trick.h"
#include "game/ui/panel/PopupBase.h"

namespace Trickfield {

// Announces a trick that the show points have unlocked: its picture and name, with a choice to
// practise it now or later. It closes itself.
class PracticeTrickPopUp : public PopupBase {
public:
    engine::TextLabel* contentText = nullptr;
    engine::Image* trickIcon = nullptr;
    engine::LayoutGroup* horizontalLayoutGroup = nullptr;
    Trick unlockedTrick;
    // Put into contentText whenever the popup is shown.
    std::string val;

    void Activate() override;
    void Deactivate() override;
    void SetPopUpContent(const Trick& trick);

    // The popup's two buttons, each bound to its button by the scene builder: both close it.
    void OnPracticeNowButton();
    void OnTryLaterButton();

protected:
    void OnEnable() override;
};

}  // namespace Trickfield
