/*
 * Checks a horizontal strip that brings one item at a time to its resting place by moving its
 * content. Every test builds a strip, asks for moves, steps frames, and reads the content's x
 * position, the current index and the recorded arrivals. Item i rests at x = -200 * i with the
 * width used here.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"
#include "engine/ui/SnapScroller.h"

namespace {

using engine::SnapScroller;

class SnapScrollerTest : public EngineFixture {
protected:
    // The batch stays open until the function returns, so content, width, start movement and
    // listener are all set before it closes. A listener added later could miss the arrival of the
    // start movement.
    SnapScroller& Make(int items, SnapScroller::Movement start = {}) {
        auto batch = scene().BeginBatch();
        engine::SceneObject& view = scene().CreateUIObject("scroller");
        engine::SceneObject& content = scene().CreateUIObject("content", &view.transform());
        for (int i = 0; i < items; ++i) {
            scene().CreateUIObject("item" + std::to_string(i), &content.transform());
        }
        SnapScroller& scroller = view.AddComponent<SnapScroller>();
        scroller.content = content.rectTransform();
        scroller.itemWidth = 200.0f;
        scroller.startMovement = start;
        scroller.onItemReached.AddListener([this](int i) { reached_.push_back(i); });
        return scroller;
    }
    float X(const SnapScroller& s) const { return s.content->anchoredPosition.x; }

    std::vector<int> reached_;
};

TEST_F(SnapScrollerTest, StartsWithItsStartMovement) {
    SnapScroller& s = Make(5, {2, SnapScroller::Transition::Jump, 0.0f});
    Frames(1);
    EXPECT_FLOAT_EQ(X(s), -400.0f);
    EXPECT_EQ(s.currentItem(), 2);
    EXPECT_EQ(reached_, std::vector<int>{2});
}

TEST_F(SnapScrollerTest, AMoveAskedForBeforeTheFirstFrameIsNotUndoneByTheStartMovement) {
    SnapScroller& s = Make(5, {0, SnapScroller::Transition::Jump, 0.0f});
    // The request comes before any frame has run, so the start movement to item 0 must give way to
    // it instead of being applied on the first frame.
    s.MoveTo(3);
    Frames(2);
    EXPECT_EQ(s.currentItem(), 3);
    EXPECT_FLOAT_EQ(X(s), -600.0f);
}

TEST_F(SnapScrollerTest, AnimatedMovesSlideOnUnscaledTimeAndSettleOnTheItem) {
    SnapScroller& s = Make(5, {0, SnapScroller::Transition::Animate, 0.5f});
    Frames(1);
    reached_.clear();
    services().time().SetTimeScale(0.0);  // the scroller moves even while the game stands still
    s.MoveTo(4);
    EXPECT_TRUE(s.isMoving());
    // Fifteen frames end partway through the half-second slide, and the twenty after them carry it
    // past its end. The arrival is reported once, at the end.
    Frames(15);
    EXPECT_LT(X(s), 0.0f);
    EXPECT_GT(X(s), -800.0f);
    EXPECT_TRUE(reached_.empty());
    Frames(20);
    EXPECT_FALSE(s.isMoving());
    EXPECT_FLOAT_EQ(X(s), -800.0f);
    EXPECT_EQ(reached_, std::vector<int>{4});
}

TEST_F(SnapScrollerTest, IndicesAreKeptWithinTheItemsAndAnEmptyStripDoesNotMove) {
    SnapScroller& s = Make(3);
    Frames(1);
    // Indices outside the strip go to the nearest end: with three items 9 becomes 2 and -4 becomes
    // 0.
    s.MoveTo({9, SnapScroller::Transition::Jump, 0.0f});
    EXPECT_EQ(s.currentItem(), 2);
    s.MoveTo({-4, SnapScroller::Transition::Jump, 0.0f});
    EXPECT_EQ(s.currentItem(), 0);

    SnapScroller& empty = Make(0);
    Frames(1);
    empty.MoveTo(1);
    // -1 means that there is no current item.
    EXPECT_EQ(empty.currentItem(), -1);
    EXPECT_FLOAT_EQ(X(empty), 0.0f);
    EXPECT_FALSE(logLines_.empty());
}

}  // namespace
