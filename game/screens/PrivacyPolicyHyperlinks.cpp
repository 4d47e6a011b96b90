/*
 * Hooks the policy text's link on start, so that a click scrolls the view to californiaLinkPos; a
 * missing link or scroll view is skipped.
 */
#include "game/screens/PrivacyPolicyHyperlinks.h"

#include "game/screens/OpenHyperlinks.h"

namespace Trickfield {

void PrivacyPolicyHyperlinks::Start() {
    if (californiaLink != nullptr) {
        californiaLink->linkClickAction = [this] { OnCaliforniaLinkClicked(); };
    }
}

void PrivacyPolicyHyperlinks::OnCaliforniaLinkClicked() {
    if (scrollrect != nullptr) {
        scrollrect->SetVerticalNormalizedPosition(californiaLinkPos);
    }
}

}  // namespace Trickfield
