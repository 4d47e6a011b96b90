/*
 * Moves a strip of items sideways by writing the x of its anchored position, and reports the item
 * it stops on. MoveTo picks the target and either arrives at once or records a slide that Update
 * advances each frame. A drag cancels the slide and shifts the strip directly; releasing it goes
 * back through MoveTo with the nearest item. Both jumps and slides finish in Arrive, the one place
 * that raises onItemReached.
 */
#include "engine/ui/SnapScroller.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "engine/ui/UIRect.h"

namespace engine {

int SnapScroller::itemCount() const {
    if (content == nullptr) {
        return 0;
    }
    int count = 0;
    for (const Transform* child : content->children()) {
        // Tests the child's own flag, not its parents', so items still count while the whole
        // screen is hidden.
        if (child->gameObject().activeSelf() && !child->gameObject().destroyed()) {
            ++count;
        }
    }
    return count;
}

void SnapScroller::MoveTo(const Movement& movement) {
    const int count = itemCount();
    if (count == 0) {
        log().Warning("Snap scroller '" + gameObject().name() + "' has no items to move to");
        return;
    }
    // An index of 9 with four items becomes 3.
    target_ = std::clamp(movement.index, 0, count - 1);
    if (movement.transition == Transition::Jump || movement.duration <= 0.0f) {
        // Listeners of onItemReached run before MoveTo returns here, unlike in a slide.
        Arrive();
        return;
    }
    // Starting from the present offset lets a new move take over from a slide or drag without a
    // leap.
    from_ = content->anchoredPosition.x;
    elapsed_ = 0.0f;
    duration_ = movement.duration;
    moving_ = true;
}

void SnapScroller::MoveTo(int index) {
    Movement movement = startMovement;
    movement.index = index;
    MoveTo(movement);
}

void SnapScroller::Start() {
    // A move asked for before the first frame (while the screen was still hidden) wins.
    if (target_ < 0) {
        MoveTo(startMovement);
    }
}

void SnapScroller::Update() {
    if (!moving_) {
        return;
    }
    elapsed_ += static_cast<float>(time().unscaledDeltaTime());
    if (elapsed_ >= duration_) {
        Arrive();
        return;
    }
    // Ease out: fast at first, settling gently onto the item.
    const float t = elapsed_ / duration_;
    // Halfway through the time (t = 0.5) the strip has covered 0.75 of the way.
    const float eased = 1.0f - (1.0f - t) * (1.0f - t);
    // The end point is worked out anew each frame, so a change of itemWidth during a slide is
    // followed.
    SetOffset(from_ + (OffsetOf(target_) - from_) * eased);
}

int SnapScroller::NearestItem() const {
    const int count = itemCount();
    if (content == nullptr || count == 0 || itemWidth <= 0.0f) {
        return 0;
    }
    // Offsets run negative as the index grows: at -260 with items 100 wide, 2.6 rounds to item 3.
    // The clamp covers a strip pulled past either end.
    const int nearest = static_cast<int>(std::lround(-content->anchoredPosition.x / itemWidth));
    return std::clamp(nearest, 0, count - 1);
}

void SnapScroller::OnBeginDrag(const PointerEventData& data) {
    dragging_ = content != nullptr;
    // The interrupted slide never reaches Arrive, so its item is not reported.
    moving_ = false;
    // The strip catches up with the finger's way from where it went down (this frame's own step
    // follows in OnDrag).
    Follow(data.position.x - data.pressPosition.x - data.delta.x, data.screenSize);
}

void SnapScroller::OnDrag(const PointerEventData& data) {
    Follow(data.delta.x, data.screenSize);
}

void SnapScroller::Follow(float pixels, const glm::vec2& screenSize) {
    if (!dragging_ || content == nullptr) {
        return;
    }
    // The strip's offset is in the scroller's own units.
    const float pixelsPerUnit = UIRect::ScaleOf(gameObject(), screenSize).x;
    if (pixelsPerUnit > 0.0f) {
        SetOffset(content->anchoredPosition.x + pixels / pixelsPerUnit);
    }
}

void SnapScroller::OnEndDrag(const PointerEventData& /*data*/) {
    if (!dragging_) {
        return;
    }
    dragging_ = false;
    if (itemCount() > 0) {
        MoveTo(NearestItem());
    }
}

void SnapScroller::Arrive() {
    moving_ = false;
    SetOffset(OffsetOf(target_));
    onItemReached.Invoke(target_);
}

void SnapScroller::SetOffset(float x) {
    if (content != nullptr) {
        content->anchoredPosition.x = x;
    }
}

}  // namespace engine
