#pragma once

#include <array>

#include "engine/scene/Component.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class RectTransform;

// A scrolling area whose `content` moves inside the view. The vertical position is normalised:
// 0 shows the bottom of the content, 1 its top. Every change raises `onValueChanged` with the new
// vertical position.
//
// A finger dragged across the view carries the content with it, never past either end. Let go
// while moving, the content keeps gliding and slows down (the fling), until it stops or meets an
// end; a new touch on the view stops it.
class ScrollView : public Component, public PointerHandler {
public:
    // The moving child that holds the rows; set by the scene builder.
    RectTransform* content = nullptr;
    // The share of its speed a fling keeps after one second.
    float decelerationRate = 0.135f;

    float verticalNormalizedPosition() const { return vertical_; }
    // Kept within 0..1; not-a-number values are ignored.
    void SetVerticalNormalizedPosition(float position);

    UIEvent<float> onValueChanged;

    bool isDragging() const { return dragging_; }
    // The fling's speed in pixels per second, upwards positive; 0 when the content rests.
    float velocity() const { return velocity_; }
    // How far the content can move, in pixels on a screen of this size: how much taller it is
    // than the view (0 when it fits).
    float ScrollablePixels(const glm::vec2& screenSize) const;

    bool TakesDrags() const override { return true; }
    void OnPointerDown(const PointerEventData& data) override;
    void OnBeginDrag(const PointerEventData& data) override;
    void OnDrag(const PointerEventData& data) override;
    void OnEndDrag(const PointerEventData& data) override;

protected:
    // Carries a fling on, in unscaled time (a list glides on while the game is paused).
    void Update() override;
    void OnDisable() override;

private:
    // Moves the content up by `pixels`; false when an end stopped it.
    bool MoveContent(float pixels);
    void Remember(float y);
    float ReleaseVelocity(float y) const;

    // The finger's recent heights, for the speed it had when it let go.
    struct Sample {
        double time = 0.0;
        float y = 0.0f;
    };
    static constexpr std::size_t kSamples = 16;
    std::array<Sample, kSamples> samples_{};
    std::size_t sampleCount_ = 0;
    std::size_t nextSample_ = 0;

    float vertical_ = 1.0f;
    bool dragging_ = false;
    float velocity_ = 0.0f;
    glm::vec2 screenSize_{0.0f};
};

}  // namespace engine
