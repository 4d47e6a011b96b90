#include "engine/ui/ScrollView.h"

#include <algorithm>
#include <cmath>

namespace engine {

void ScrollView::SetVerticalNormalizedPosition(float position) {
    if (std::isnan(position)) {
        return;
    }
    const float clamped = std::clamp(position, 0.0f, 1.0f);
    if (clamped == vertical_) {
        return;
    }
    vertical_ = clamped;
    onValueChanged.Invoke(vertical_);
}

}  // namespace engine
