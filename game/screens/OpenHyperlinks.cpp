/*
 * Looks up the link under the pointer once a frame and recolours its characters, keeping the old
 * colours to put back when the pointer moves off. The current link and the saved colours belong
 * together, so one link is restored before the next is highlighted. Clicks do their own lookup and
 * do not depend on the hover state.
 */
#include "game/screens/OpenHyperlinks.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/scene/SceneObject.h"

namespace Trickfield {

void OpenHyperlinks::Awake() {
    pTextLabel = GetComponent<engine::TextLabel>();
    pCanvas = gameObject().GetComponentInParent<engine::Canvas>();
    pCamera = nullptr;
    if (pTextLabel == nullptr) {
        log().Error("OpenHyperlinks on '" + gameObject().name() + "' has no text label to work on");
    }
}

int OpenHyperlinks::LinkUnderPointer() const {
    return pTextLabel != nullptr ? pTextLabel->FindIntersectingLink(input().pointerPosition()) : -1;
}

void OpenHyperlinks::LateUpdate() {
    if (pTextLabel == nullptr) {
        return;
    }
    const int found = LinkUnderPointer();
    // Moving straight from link 0 to link 1 runs both blocks in one frame: link 0 is restored, the
    // index drops to -1, then link 1 is taken.
    if (pCurrentLink != -1 && found != pCurrentLink) {
        RestoreColours();
        pCurrentLink = -1;
    }
    if (found != -1 && found != pCurrentLink) {
        pCurrentLink = found;
        if (doesColorChangeOnHover) {
            Highlight(found);
        }
    }
}

void OpenHyperlinks::OnPointerClick(const engine::PointerEventData& data) {
    if (pTextLabel != nullptr && pTextLabel->FindIntersectingLink(data.position) != -1 &&
        linkClickAction) {
        linkClickAction();
    }
}

void OpenHyperlinks::Highlight(int link) {
    const engine::TextLink& target = pTextLabel->links()[static_cast<std::size_t>(link)];
    std::vector<engine::Color>& colours = pTextLabel->characterColors();
    // Clamped to the colours that exist: a link starting at character 10 with 5 characters, in a
    // label with 12 colours, ends at 12.
    const int end =
        std::min(target.firstCharacter + target.characterCount, static_cast<int>(colours.size()));
    pOriginalVertexColors.clear();
    for (int i = target.firstCharacter; i < end; ++i) {
        // Saved for invisible characters too, so that entry k remains the colour of character
        // firstCharacter + k when RestoreColours writes it back.
        pOriginalVertexColors.push_back(colours[static_cast<std::size_t>(i)]);
        if (pTextLabel->IsCharacterVisible(i)) {
            colours[static_cast<std::size_t>(i)] = hoverColor;
        }
    }
}

// Links and colours are read afresh from the label, so an index that no longer exists is skipped.
// With hover colouring off nothing was saved, and no colour changes.
void OpenHyperlinks::RestoreColours() {
    const auto& links = pTextLabel->links();
    if (pCurrentLink >= 0 && pCurrentLink < static_cast<int>(links.size())) {
        const engine::TextLink& target = links[static_cast<std::size_t>(pCurrentLink)];
        std::vector<engine::Color>& colours = pTextLabel->characterColors();
        for (std::size_t k = 0; k < pOriginalVertexColors.size(); ++k) {
            const std::size_t i = static_cast<std::size_t>(target.firstCharacter) + k;
            if (i < colours.size()) {
                colours[i] = pOriginalVertexColors[k];
            }
        }
    }
    pOriginalVertexColors.clear();
}

}  // namespace Trickfield
