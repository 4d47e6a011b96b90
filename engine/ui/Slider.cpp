/*
 * Holds a number inside a range and mirrors its position onto a fill image and a handle. The range
 * setters, SetNormalizedValue and finger drags all end in SetValue, which clamps and notifies;
 * SetValueWithoutNotify shares only the clamp. None of them touches the visuals: LateUpdate
 * derives those from the stored value, so silent changes show up too.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/RectTransform.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIRect.h"

namespace engine {

void Slider::SetMinValue(float value) {
    if (std::isnan(value)) {
        return;
    }
    minValue_ = value;
    // The other end must move before SetValue clamps, since std::clamp is undefined when low
    // exceeds high. With a range of 0 to 1, a minimum of 5 gives 5 to 5.
    maxValue_ = std::max(maxValue_, minValue_);
    SetValue(value_);
}

void Slider::SetMaxValue(float value) {
    if (std::isnan(value)) {
        return;
    }
    maxValue_ = value;
    minValue_ = std::min(minValue_, maxValue_);
    SetValue(value_);
}

void Slider::SetValue(float value) {
    if (std::isnan(value)) {
        return;
    }
    const float clamped = Clamp(value);
    if (clamped == value_) {
        return;
    }
    value_ = clamped;
    onValueChanged.Invoke(value_);
}

void Slider::SetValueWithoutNotify(float value) {
    if (!std::isnan(value)) {
        value_ = Clamp(value);
    }
}

float Slider::normalizedValue() const {
    const float span = maxValue_ - minValue_;
    // An empty range reads as 0 instead of dividing by zero.
    return span > 0.0f ? (value_ - minValue_) / span : 0.0f;
}

void Slider::SetNormalizedValue(float normalized) {
    if (!std::isnan(normalized)) {
        SetValue(minValue_ + (maxValue_ - minValue_) * std::clamp(normalized, 0.0f, 1.0f));
    }
}

void Slider::LateUpdate() {
    const float shown = normalizedValue();
    if (fillImage != nullptr) {
        fillImage->SetFillAmount(shown);
    }
    if (handleRect != nullptr) {
        handleRect->anchorMin.x = shown;
        handleRect->anchorMax.x = shown;
    }
}

void Slider::FollowFinger(const PointerEventData& data) {
    const UIRect rect = UIRect::OnScreen(gameObject(), data.screenSize);
    const float width = rect.size().x;
    if (width > 0.0f) {
        // A finger 50 pixels into a 200-pixel slider gives 0.25; SetNormalizedValue clamps
        // positions beyond either edge.
        SetNormalizedValue((data.position.x - rect.min.x) / width);
    }
}

float Slider::Clamp(float value) const {
    return std::clamp(value, minValue_, maxValue_);
}

}  // namespace engine
