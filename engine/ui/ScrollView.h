#pragma once

#include "engine/scene/Component.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class RectTransform;

// A scrolling area whose `content` moves inside the view. The vertical position is normalised:
// 0 shows the bottom of the content, 1 its top. Every change raises `onValueChanged` with the new
// vertical position.
class ScrollView : public Component {
public:
    // The moving child that holds the rows; set by the scene builder.
    RectTransform* content = nullptr;

    float verticalNormalizedPosition() const { return vertical_; }
    // Kept within 0..1; not-a-number values are ignored.
    void SetVerticalNormalizedPosition(float position);

    UIEvent<float> onValueChanged;

private:
    float vertical_ = 1.0f;
};

}  // namespace engine
