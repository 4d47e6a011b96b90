#pragma once

#include <functional>
#include <vector>

#include "engine/core/Color.h"
#include "engine/scene/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/TextLabel.h"
#include "game/ui/panel/UIBehaviour.h"

namespace Trickfield {

// Sits on a rich-text label with link tags: highlights the link under the pointer and runs
// `linkClickAction` when a link is clicked (the pointer dispatch brings the click, so a link
// under an overlay cannot be clicked). No link leaves the game.
class OpenHyperlinks : public UIBehaviour, public engine::PointerHandler {
public:
    bool doesColorChangeOnHover = true;
    engine::Color hoverColor{60.0f / 255.0f, 120.0f / 255.0f, 1.0f, 1.0f};
    std::function<void()> linkClickAction;

    // The highlighted link, or -1.
    int currentLink() const { return pCurrentLink; }
    bool isLinkHighlighted() const { return pCurrentLink != -1; }

    bool TakesClicks() const override { return true; }
    // A click on the label: the link under the finger, if any, runs the action.
    void OnPointerClick(const engine::PointerEventData& data) override;

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    int LinkUnderPointer() const;
    void Highlight(int link);
    void RestoreColours();

    engine::TextLabel* pTextLabel = nullptr;
    engine::Canvas* pCanvas = nullptr;
    // Our canvases are all laid out in screen space, so no camera takes part in the hit test.
    engine::Camera* pCamera = nullptr;
    int pCurrentLink = -1;
    // One saved colour per character of the highlighted link.
    std::vector<engine::Color> pOriginalVertexColors;
};

}  // namespace Trickfield
