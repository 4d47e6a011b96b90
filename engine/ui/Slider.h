#pragma once

#include "engine/scene/Component.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class Image;
class RectTransform;

// A bar with a handle between `minValue` and `maxValue` (0 and 1 unless the screen sets a range).
// Every change of the value, whether by the player or by code, raises `onValueChanged` with the
// new value; setting the value it already has raises nothing. A finger on an interactable
// slider moves its handle: the value follows the finger along the slider's own rectangle, from
// the lower end at the left edge to the upper end at the right edge.
class Slider : public Component, public PointerHandler {
public:
    // A slider that only shows a value (a progress bar) is not interactable: touches pass it by.
    bool interactable = true;

    float minValue() const { return minValue_; }
    float maxValue() const { return maxValue_; }
    // Changing an end of the range pulls the value into the new range (raising the event when
    // that moves it). An upper end below the lower one is raised to it, and the other way round.
    void SetMinValue(float value);
    void SetMaxValue(float value);

    float value() const { return value_; }
    // Clamped to the range; not-a-number values are ignored.
    void SetValue(float value);
    // The same without raising the event.
    void SetValueWithoutNotify(float value);

    // Where the value stands in the range, 0 at the lower end and 1 at the upper one.
    float normalizedValue() const;
    void SetNormalizedValue(float normalized);

    UIEvent<float> onValueChanged;

    // What shows the value, both optional: a bar picture filled to the value, and a handle
    // placed along the slider at the value. Kept in step after each frame's updates.
    Image* fillImage = nullptr;
    RectTransform* handleRect = nullptr;

protected:
    void LateUpdate() override;
    bool IsPointerTarget() const override { return interactable; }
    bool TakesDrags() const override { return interactable; }
    bool DragsAtOnce() const override { return true; }
    void OnBeginDrag(const PointerEventData& data) override { FollowFinger(data); }
    void OnDrag(const PointerEventData& data) override { FollowFinger(data); }

private:
    void FollowFinger(const PointerEventData& data);

    float Clamp(float value) const;

    float minValue_ = 0.0f;
    float maxValue_ = 1.0f;
    float value_ = 0.0f;
};

}  // namespace engine
