/*
 * Assembles a message box once, hidden, and hands its parts to the popup component through
 * pointers, so the same box can be refilled for each message. Labels start empty and buttons start
 * without handlers.
 */
#include "game/scenes/GeneralPopUpBuilder.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "game/scenes/SceneContext.h"
#include "game/scenes/UiKit.h"
#include "game/ui/popup/GeneralPopUp.h"

namespace Trickfield {

GeneralPopUp& BuildGeneralPopUp(SceneContext& context) {
    engine::SceneObject& root = UiKit::PanelRoot(context.menuCanvas, "GeneralPopUp");
    // Nothing below switches the root back on, so the box stays hidden until other code activates
    // it.
    root.SetActive(false);
    GeneralPopUp& popup = root.AddComponent<GeneralPopUp>();

    UiKit::Backdrop(root, "backdrop");
    engine::SceneObject& frame =
        UiKit::Panel(root, "frame", {0.5f, 0.5f}, {900.0f, 720.0f}).gameObject();
    popup.titleText =
        &UiKit::Label(frame, "titleText", "", {0.5f, 0.85f}, {800.0f, 120.0f}, "panelTitle");
    popup.popUpText =
        &UiKit::Label(frame, "popUpText", "", {0.5f, 0.55f}, {800.0f, 300.0f}, "panelBody");

    // The popup wires its buttons itself each time it is filled (click sound, close, action), so
    // they are not bound to the panel's click handler as well.
    engine::SceneObject& pair =
        UiKit::Box(frame, "yesNoButtonPanel", {0.5f, 0.15f}, {800.0f, 160.0f});
    popup.yesNoButtonPanel = &pair;
    popup.yesButton = &UiKit::Button(pair, "yesButton", "Yes", nullptr, {0.25f, 0.5f},
                                     {340.0f, 140.0f}, "secondaryButton");
    popup.noButton =
        &UiKit::Button(pair, "noButton", "No", nullptr, {0.75f, 0.5f}, {340.0f, 140.0f});
    // Centred on the same spot as the pair: it spans -170 to 170 across the frame, while yes
    // covers -370 to -30 and no 30 to 370. Show either this or the pair, since together they
    // overlap.
    popup.okayButton =
        &UiKit::Button(frame, "okayButton", "Okay", nullptr, {0.5f, 0.15f}, {340.0f, 140.0f})
             .gameObject();

    context.popups.push_back(&popup);
    return popup;
}

}  // namespace Trickfield
