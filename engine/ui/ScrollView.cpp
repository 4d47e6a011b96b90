#include "engine/ui/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "engine/ui/UIRect.h"

namespace engine {

namespace {

// Only the last tenth of a second counts for the speed of a fling: a finger that came to rest
// before letting go throws nothing.
constexpr double kVelocityWindow = 0.1;
// Slower than this, a fling has stopped.
constexpr float kRestingSpeed = 5.0f;

}  // namespace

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

float ScrollView::ScrollablePixels(const glm::vec2& screenSize) const {
    if (content == nullptr) {
        return 0.0f;
    }
    const float view = UIRect::OnScreen(gameObject(), screenSize).size().y;
    const float held = UIRect::OnScreen(content->gameObject(), screenSize).size().y;
    return std::max(held - view, 0.0f);
}

void ScrollView::OnPointerDown(const PointerEventData& /*data*/) {
    velocity_ = 0.0f;
}

void ScrollView::OnBeginDrag(const PointerEventData& data) {
    dragging_ = true;
    velocity_ = 0.0f;
    screenSize_ = data.screenSize;
    sampleCount_ = 0;
    nextSample_ = 0;
    // The content catches up with the finger's way from where it went down, so what was under
    // the finger stays under it (this frame's own step follows in OnDrag).
    MoveContent(data.position.y - data.pressPosition.y - data.delta.y);
    Remember(data.position.y);
}

void ScrollView::OnDrag(const PointerEventData& data) {
    if (!dragging_) {
        return;
    }
    screenSize_ = data.screenSize;
    MoveContent(data.delta.y);
    Remember(data.position.y);
}

void ScrollView::OnEndDrag(const PointerEventData& data) {
    if (!dragging_) {
        return;
    }
    dragging_ = false;
    velocity_ = ReleaseVelocity(data.position.y);
}

void ScrollView::Update() {
    if (dragging_ || velocity_ == 0.0f) {
        return;
    }
    const float dt = static_cast<float>(time().unscaledDeltaTime());
    velocity_ *= std::pow(decelerationRate, dt);
    if (std::fabs(velocity_) < kRestingSpeed || !MoveContent(velocity_ * dt)) {
        velocity_ = 0.0f;
    }
}

void ScrollView::OnDisable() {
    dragging_ = false;
    velocity_ = 0.0f;
}

bool ScrollView::MoveContent(float pixels) {
    const float scrollable = ScrollablePixels(screenSize_);
    if (scrollable <= 0.0f) {
        return false;
    }
    // Content moving up shows what lies further down, towards 0.
    const float wanted = vertical_ - pixels / scrollable;
    SetVerticalNormalizedPosition(wanted);
    return wanted > 0.0f && wanted < 1.0f;
}

void ScrollView::Remember(float y) {
    samples_[nextSample_] = {time().unscaledTime(), y};
    nextSample_ = (nextSample_ + 1) % kSamples;
    sampleCount_ = std::min(sampleCount_ + 1, kSamples);
}

float ScrollView::ReleaseVelocity(float y) const {
    const double now = time().unscaledTime();
    // The oldest sample still inside the window.
    const Sample* oldest = nullptr;
    for (std::size_t i = 0; i < sampleCount_; ++i) {
        const Sample& sample = samples_[(nextSample_ + kSamples - sampleCount_ + i) % kSamples];
        if (sample.time >= now - kVelocityWindow - 1e-9 && sample.time < now) {
            oldest = &sample;
            break;
        }
    }
    if (oldest == nullptr) {
        return 0.0f;
    }
    return (y - oldest->y) / static_cast<float>(now - oldest->time);
}

}  // namespace engine
