/*
 * Checks the adapters that turn keys, triggers and sticks into one another's form, using fakes
 * whose fields the tests set by hand, so neither engine nor frames are involved. An adapter is
 * built once on a fake and read again after the fake changes, so it has to work out its answer at
 * the moment of reading. Directions count y as growing down, so down goes with positive y.
 */
#include <gtest/gtest.h>

#include <glm/vec2.hpp>

#include "game/input/AnalogDirectionControl.h"
#include "game/input/AnalogToDigitalAdapter.h"
#include "game/input/DigitalDirectionControl.h"
#include "game/input/DigitalToAnalogAdapter.h"
#include "game/input/DigitalToDirectionAdapter.h"
#include "game/input/InvertableDirectionControl.h"

namespace Trickfield {
namespace {

struct FakeKey : IDigitalControl {
    bool pressed = false;
    bool Pressed() const override { return pressed; }
};

struct FakeTrigger : IAnalogControl {
    float value = 0.0f;
    float Value() const override { return value; }
};

struct FakeStick : IAnalogDirectionControl {
    glm::vec2 value{0.0f};
    glm::vec2 Value() const override { return value; }
};

TEST(AnalogToDigitalAdapterTest, PressedOnlyWhenTheValueRoundsToOneWithHalvesToEven) {
    struct Case {
        float value;
        bool pressed;
    };
    const Case cases[] = {
        {0.5f, false}, {0.51f, true}, {1.4f, true},  {1.5f, false},  {0.49f, false},
        {1.0f, true},  {0.0f, false}, {2.5f, false}, {-0.5f, false},
    };
    FakeTrigger trigger;
    const AnalogToDigitalAdapter adapter(trigger);
    for (const Case& c : cases) {
        trigger.value = c.value;
        EXPECT_EQ(adapter.Pressed(), c.pressed) << "value " << c.value;
    }
}

TEST(DigitalToAnalogAdapterTest, ReadsOneWhilePressed) {
    FakeKey key;
    const DigitalToAnalogAdapter adapter(key);
    EXPECT_EQ(adapter.Value(), 0.0f);
    key.pressed = true;
    EXPECT_EQ(adapter.Value(), 1.0f);
}

TEST(DigitalDirectionControlTest, FourKeysReadAsDirectionsAndAsAVectorWithYDown) {
    FakeKey up, down, left, right;
    const DigitalToDirectionAdapter keys(up, down, left, right);
    const DigitalDirectionControl control(keys);

    EXPECT_EQ(control.Value(), glm::vec2(0.0f, 0.0f));
    right.pressed = true;
    down.pressed = true;
    EXPECT_TRUE(control.Right());
    EXPECT_TRUE(control.Down());
    EXPECT_FALSE(control.Up());
    EXPECT_FALSE(control.Left());
    EXPECT_EQ(control.Value(), glm::vec2(1.0f, 1.0f));

    // Right and down are let go first, so the zero vector below shows that up and left add
    // nothing, not that opposite keys cancel out.
    right.pressed = false;
    down.pressed = false;
    up.pressed = true;
    left.pressed = true;
    EXPECT_TRUE(control.Up());
    EXPECT_TRUE(control.Left());
    // Up and left have no part in the vector.
    EXPECT_EQ(control.Value(), glm::vec2(0.0f, 0.0f));
}

TEST(AnalogDirectionControlTest, DirectionsFollowTheSignsWithYGrowingDown) {
    struct Case {
        glm::vec2 value;
        bool up, down, left, right;
    };
    // Zero on an axis sets neither of its directions, and 0.2 is already enough to set one. The
    // last row moves both axes, so down and left hold together.
    const Case cases[] = {
        {{0.0f, 0.0f}, false, false, false, false}, {{0.3f, 0.0f}, false, false, false, true},
        {{-0.3f, 0.0f}, false, false, true, false}, {{0.0f, -0.2f}, true, false, false, false},
        {{0.0f, 0.2f}, false, true, false, false},  {{-1.0f, 1.0f}, false, true, true, false},
    };
    FakeStick stick;
    const AnalogDirectionControl control(stick);
    for (const Case& c : cases) {
        stick.value = c.value;
        SCOPED_TRACE(testing::Message() << "value " << c.value.x << ", " << c.value.y);
        EXPECT_EQ(control.Up(), c.up);
        EXPECT_EQ(control.Down(), c.down);
        EXPECT_EQ(control.Left(), c.left);
        EXPECT_EQ(control.Right(), c.right);
        EXPECT_EQ(control.Value(), c.value);
    }
}

// Inverting an axis negates its two answers separately and does not swap them, so with y = 0 both
// Up and Down read true. The vector gets 1 - y: -0.5 turns into 1.5.
TEST(InvertableDirectionControlTest, MirrorsOnlyTheChosenAxes) {
    FakeStick stick;
    const AnalogDirectionControl inner(stick);
    InvertableDirectionControl control(inner, false, true);

    for (const glm::vec2 value : {glm::vec2(0.0f, -0.5f), glm::vec2(0.0f, 0.5f),
                                  glm::vec2(0.25f, 0.0f), glm::vec2(-0.25f, -0.75f)}) {
        stick.value = value;
        SCOPED_TRACE(testing::Message() << "value " << value.x << ", " << value.y);
        EXPECT_EQ(control.Up(), !inner.Up());
        EXPECT_EQ(control.Down(), !inner.Down());
        EXPECT_EQ(control.Left(), inner.Left());
        EXPECT_EQ(control.Right(), inner.Right());
        EXPECT_EQ(control.Value(), glm::vec2(value.x, 1.0f - value.y));
    }

    // Changing the flags on a live control takes effect at the next read: with x = 0.25 the inner
    // Right is true and so reads false here, and the vector gives 1 - 0.25 = 0.75.
    control.invertX = true;
    control.invertY = false;
    stick.value = {0.25f, -0.5f};
    EXPECT_FALSE(control.Right());
    EXPECT_TRUE(control.Left());
    EXPECT_TRUE(control.Up());
    EXPECT_EQ(control.Value(), glm::vec2(0.75f, -0.5f));
}

}  // namespace
}  // namespace Trickfield
