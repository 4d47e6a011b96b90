#pragma once

#include "engine/scene/Component.h"
#include "engine/ui/ScrollView.h"

namespace Trickfield {

class OpenHyperlinks;

// Turns a click on the privacy policy's in-text link into a jump to the linked section.
class PrivacyPolicyHyperlinks : public engine::Component {
public:
    OpenHyperlinks* californiaLink = nullptr;
    engine::ScrollView* scrollrect = nullptr;
    // Where the linked section sits, 0 at the bottom of the text and 1 at its top.
    float californiaLinkPos = 0.0f;

    void OnCaliforniaLinkClicked();

protected:
    void Start() override;
};

}  // namespace Trickfield
