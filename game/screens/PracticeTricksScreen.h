#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Color.h"
#include "engine/core/Event.h"
#include "engine/resources/Sprite.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/ScrollView.h"
#include "game/screens/BackKeyAndScroll.h"
#include "game/ui/panel/ScreenBase.h"

namespace Trickfield {

class HomeScreen;
class PracticeTrickItem;
class Trick;

// The practice list: a row per catalogue trick with its picture, name and practice progress.
// Tapping an unlocked row starts its practice; tapping a locked one says how many show points
// unlock it. The rows are built afresh on every activation.
class PracticeTricksScreen : public ScreenBase {
public:
    engine::Transform* contentParent = nullptr;
    // Builds one row; its root carries a PracticeTrickItem.
    engine::Prefab trickTemplate;
    engine::Color enabledtextClour = engine::Color::White();
    std::shared_ptr<engine::Sprite> enabledMainBgImage;
    std::shared_ptr<engine::Sprite> enabledFrame;
    engine::SceneObject* performButton = nullptr;
    engine::SceneObject* upArrow = nullptr;
    engine::SceneObject* downArrow = nullptr;
    engine::ScrollView* practiceScroll = nullptr;

    // Taken from the screen factory on each activation.
    HomeScreen* homeScreen = nullptr;

    void Activate() override;
    // Shows or hides the arrows for the list's scroll position.
    void OnScrollValueChanged();
    void SendTrickTapAnalytics(std::string_view trickName, int trickId);

    // The rows of the last fill, in catalogue order.
    int rowCount() const { return rowCount_; }

    // The screen's buttons, each bound to its button by the scene builder.
    void OnBackButton();
    void OnUpArrow();
    void OnDownArrow();

protected:
    void OnDisable() override;

private:
    void OnBackButtonClicked();
    void FillTrickPanel();
    PracticeTrickItem* CreateRow(const Trick& trick, std::size_t index);
    void OnUnlockedRowTapped(const Trick& trick);
    void OnLockedRowTapped(const Trick& trick);

    BackKeyAndScroll backKeyAndScroll_;
    int rowCount_ = 0;
};

}  // namespace Trickfield
