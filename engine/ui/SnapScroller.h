#pragma once

#include "engine/scene/Component.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class RectTransform;

// A horizontal strip of equally wide items that always comes to rest on one of them. Moving to an
// item either jumps there at once or slides there over a duration (unscaled time, so it works
// while the game is paused). A finger drags the strip sideways; let go, it settles on the item
// nearest to where it was left, the way its start movement is configured.
class SnapScroller : public Component, public PointerHandler {
public:
    enum class Transition { Jump, Animate };

    // How the scroller moves: which item, and how it gets there.
    struct Movement {
        int index = 0;
        Transition transition = Transition::Jump;
        float duration = 0.25f;  // seconds, when animated
    };

    // The strip that moves; its active children are the items. Set by the scene builder.
    RectTransform* content = nullptr;
    // Distance between the centres of two neighbouring items.
    float itemWidth = 100.0f;
    // The movement made on the first frame, unless a move was asked for before it; MoveTo with an
    // index reuses its transition.
    Movement startMovement;

    // Active children of the content.
    int itemCount() const;
    // The item the scroller rests on, or is moving to; -1 before the first move.
    int currentItem() const { return target_; }
    bool isMoving() const { return moving_; }
    // The content's horizontal offset that shows the item.
    float OffsetOf(int index) const { return -static_cast<float>(index) * itemWidth; }

    // Moves as given; the index is kept within the items. Without items nothing moves.
    void MoveTo(const Movement& movement);
    // Moves to the item the way the start movement is configured.
    void MoveTo(int index);

    // Raised with the item's index when a move comes to rest on it.
    UIEvent<int> onItemReached;

    bool isDragging() const { return dragging_; }
    // The item whose place is nearest to the strip's offset now.
    int NearestItem() const;

    bool TakesDrags() const override { return true; }
    void OnBeginDrag(const PointerEventData& data) override;
    void OnDrag(const PointerEventData& data) override;
    void OnEndDrag(const PointerEventData& data) override;

protected:
    void Start() override;
    void Update() override;

private:
    void Arrive();
    void SetOffset(float x);
    void Follow(float pixels, const glm::vec2& screenSize);

    int target_ = -1;
    bool moving_ = false;
    bool dragging_ = false;
    float from_ = 0.0f;
    float elapsed_ = 0.0f;
    float duration_ = 0.0f;
};

}  // namespace engine
