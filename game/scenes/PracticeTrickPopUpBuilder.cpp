/*
 * Builds the new-trick popup on the menu canvas, hidden, with its picture and text left blank for
 * the PracticeTrickPopUp component to fill. The component is created early because the buttons
 * bind to its methods, and it gets pointers to the parts as they are made.
 */
#include "game/scenes/PracticeTrickPopUpBuilder.h"

#include <string>

#include "engine/scene/SceneObject.h"
#include "engine/ui/LayoutGroup.h"
#include "game/core/ConstantStorage.h"
#include "game/scenes/SceneContext.h"
#include "game/scenes/UiKit.h"
#include "game/screens/PracticeTrickPopUp.h"

namespace Trickfield {

PracticeTrickPopUp& BuildPracticeTrickPopUp(SceneContext& context) {
    engine::SceneObject& root = UiKit::PanelRoot(context.menuCanvas, "PracticeTrickPopUp");
    root.SetActive(false);
    PracticeTrickPopUp& popup = root.AddComponent<PracticeTrickPopUp>();
    popup.val = "New trick";

    UiKit::Backdrop(root, "backdrop");
    engine::SceneObject& frame =
        UiKit::Panel(root, "frame", {0.5f, 0.5f}, {940.0f, 820.0f}).gameObject();
    UiKit::Label(frame, "title", "New trick unlocked!", {0.5f, 0.88f}, {840.0f, 120.0f},
                 "panelTitle");
    engine::SceneObject& row =
        UiKit::Box(frame, "horizontalLayoutGroup", {0.5f, 0.55f}, {800.0f, 260.0f});
    popup.horizontalLayoutGroup = &row.AddComponent<engine::LayoutGroup>();
    popup.trickIcon = &UiKit::Picture(row, "trickIcon", {0.5f, 0.5f}, {240.0f, 240.0f});
    // The picture starts without a sprite; this flag keeps it from showing as a blank block until
    // it has one.
    popup.trickIcon->hideWithoutSprite = true;
    popup.contentText =
        &UiKit::Label(row, "contentText", "", {0.5f, 0.5f}, {520.0f, 240.0f}, "panelBody");

    // The object's name comes from ConstantStorage and the caption is written here, so the wording
    // can change without touching the name.
    UiKit::Button(frame, std::string(ConstantStorage::practiceNowBtn), "Practice now",
                  {popup, &PracticeTrickPopUp::OnPracticeNowButton}, {0.28f, 0.15f},
                  {380.0f, 140.0f});
    UiKit::Button(frame, std::string(ConstantStorage::tryLaterBtn), "Later",
                  {popup, &PracticeTrickPopUp::OnTryLaterButton}, {0.72f, 0.15f}, {380.0f, 140.0f},
                  "secondaryButton");

    // The popup factory gets its panels from this list alone, so without this line it would not
    // know the popup.
    context.popups.push_back(&popup);
    return popup;
}

}  // namespace Trickfield
