/*
 * Checks the widgets through their own methods, without a finger or a screen: button listeners,
 * selection, sliders, scroll positions, picture fill and row layout. Values are held inside their
 * range first and compared with the old value afterwards, so listeners hear of real changes only.
 * Clicks go through the event system, which selects the object and then presses its button, or
 * refuses both. Destroying an object and changing a layout take effect for these tests once a
 * frame has run, hence the calls to Frames before the checks.
 */
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"

namespace {

using WidgetsTest = EngineFixture;

// The event keeps two lists with separate counts. RemoveListener and RemoveAllListeners work on
// those added with AddListener, and authored ones stay and run first.
TEST_F(WidgetsTest, ButtonKeepsAuthoredListenersWhenCodeListenersAreRemoved) {
    auto& button = scene().CreateUIObject("OkayButton").AddComponent<engine::Button>();
    std::vector<std::string> calls;
    button.onClick.AddAuthored([&] { calls.push_back("authored"); });
    const auto first = button.onClick.AddListener([&] { calls.push_back("code1"); });
    button.onClick.AddListener([&] { calls.push_back("code2"); });

    button.onClick.RemoveListener(first);
    // The handle from AddListener no longer matches a listener, and the second removal must not
    // take "code2" in its place.
    button.onClick.RemoveListener(first);  // twice: ignored
    EXPECT_TRUE(button.Press());
    EXPECT_EQ(calls, (std::vector<std::string>{"authored", "code2"}));
    EXPECT_EQ(button.onClick.listenerCount(), 1u);

    calls.clear();
    button.onClick.RemoveAllListeners();
    button.Press();
    EXPECT_EQ(calls, (std::vector<std::string>{"authored"}));
    EXPECT_EQ(button.onClick.authoredCount(), 1u);
    EXPECT_EQ(button.onClick.listenerCount(), 0u);
}

TEST_F(WidgetsTest, EventSystemSelectsTheButtonBeforeItsListenersRun) {
    auto& events = scene().CreateObject("EventSystem").AddComponent<engine::EventSystem>();
    auto& object = scene().CreateUIObject("PerformBtn");
    auto& button = object.AddComponent<engine::Button>();
    std::string selectedDuringClick;
    button.onClick.AddAuthored([&] {
        // Read from inside the listener, so a selection made only after the press would fail here,
        // although the checks after the click would still pass.
        selectedDuringClick =
            engine::EventSystem::Find(scene())->currentSelectedGameObject()->name();
    });

    EXPECT_TRUE(events.Click(object));
    EXPECT_EQ(selectedDuringClick, "PerformBtn");
    EXPECT_EQ(events.currentSelectedGameObject(), &object);
}

TEST_F(WidgetsTest, RefusedClicksSelectNothingAndRaiseNothing) {
    auto& events = scene().CreateObject("EventSystem").AddComponent<engine::EventSystem>();
    auto& object = scene().CreateUIObject("PerformBtn");
    auto& button = object.AddComponent<engine::Button>();
    int clicks = 0;
    button.onClick.AddAuthored([&] { ++clicks; });

    // Each step undoes the reason before it, so every refusal has a single cause: not
    // interactable, object inactive, component disabled, and last an object with no button at all.
    button.interactable = false;
    EXPECT_FALSE(events.Click(button));
    button.interactable = true;
    object.SetActive(false);
    EXPECT_FALSE(events.Click(button));
    object.SetActive(true);
    button.SetEnabled(false);
    EXPECT_FALSE(events.Click(button));
    EXPECT_FALSE(events.Click(scene().CreateUIObject("NoButton")));

    EXPECT_EQ(clicks, 0);
    // A refused click must not select its object either, so the selection is still the one the
    // event system started with.
    EXPECT_EQ(events.currentSelectedGameObject(), nullptr);
}

TEST_F(WidgetsTest, SelectionReadsEmptyOnceTheObjectIsDestroyed) {
    auto& events = scene().CreateObject("EventSystem").AddComponent<engine::EventSystem>();
    auto& object = scene().CreateUIObject("Row");
    object.AddComponent<engine::Button>();
    events.Click(object);
    scene().Destroy(object);
    // The selection is read only after the frame that follows the destruction, and must then be
    // null instead of pointing at the old object.
    Frames(1);
    EXPECT_EQ(events.currentSelectedGameObject(), nullptr);
}

TEST_F(WidgetsTest, SliderClampsToItsRangeAndReportsOnlyChanges) {
    auto& slider = scene().CreateUIObject("musicVolumeSlider").AddComponent<engine::Slider>();
    std::vector<float> reported;
    slider.onValueChanged.AddAuthored([&](float v) { reported.push_back(v); });

    slider.SetValue(0.5f);
    slider.SetValue(0.5f);  // unchanged: silent
    slider.SetValue(7.0f);  // clamped to 1
    // Not a number is dropped: the value stays 1 and nothing is reported, so it never reaches the
    // listeners.
    slider.SetValue(std::numeric_limits<float>::quiet_NaN());
    // Sets the value but skips the listeners, which is why 0.25 is missing from the reports below.
    slider.SetValueWithoutNotify(0.25f);
    EXPECT_EQ(reported, (std::vector<float>{0.5f, 1.0f}));
    EXPECT_FLOAT_EQ(slider.value(), 0.25f);

    slider.SetMaxValue(20.0f);
    slider.SetValue(15.0f);
    // 15 on a range of 0 to 20 is three quarters.
    EXPECT_FLOAT_EQ(slider.normalizedValue(), 0.75f);
    slider.SetMaxValue(10.0f);  // pulls the value in and says so
    EXPECT_FLOAT_EQ(slider.value(), 10.0f);
    EXPECT_FLOAT_EQ(reported.back(), 10.0f);
    // The value follows too: it was pulled down to 10 above, and the new minimum lifts it to 12,
    // where both ends of the range now meet.
    slider.SetMinValue(12.0f);  // above the top: the top follows
    EXPECT_FLOAT_EQ(slider.maxValue(), 12.0f);
    EXPECT_FLOAT_EQ(slider.value(), 12.0f);
}

TEST_F(WidgetsTest, ScrollViewKeepsItsVerticalPositionBetweenBottomAndTop) {
    auto& scroll = scene().CreateUIObject("routienScroll").AddComponent<engine::ScrollView>();
    std::vector<float> reported;
    scroll.onValueChanged.AddAuthored([&](float v) { reported.push_back(v); });

    EXPECT_FLOAT_EQ(scroll.verticalNormalizedPosition(), 1.0f);  // starts at the top
    // 1 + 0.1 is held at 1, which is no change, so the first report is the 0.3 of the next line.
    // Likewise -2 arrives as 0.
    scroll.SetVerticalNormalizedPosition(scroll.verticalNormalizedPosition() + 0.1f);  // stays
    scroll.SetVerticalNormalizedPosition(0.3f);
    scroll.SetVerticalNormalizedPosition(-2.0f);
    EXPECT_EQ(reported, (std::vector<float>{0.3f, 0.0f}));
}

TEST_F(WidgetsTest, ImageFillAmountStaysWithinZeroAndOne) {
    auto& image = scene().CreateUIObject("timer").AddComponent<engine::Image>();
    EXPECT_FLOAT_EQ(image.fillAmount(), 1.0f);
    image.SetFillAmount(0.4f);
    EXPECT_FLOAT_EQ(image.fillAmount(), 0.4f);
    image.SetFillAmount(-1.0f);
    EXPECT_FLOAT_EQ(image.fillAmount(), 0.0f);
    // Values out of range are moved to the nearer end and not refused: -1 gave 0, not the earlier
    // 0.4, and 3 gives 1.
    image.SetFillAmount(3.0f);
    EXPECT_FLOAT_EQ(image.fillAmount(), 1.0f);
}

TEST_F(WidgetsTest, LayoutGroupLaysTheRowOutAgainWhenItsSpacingChanges) {
    auto& row = scene().CreateUIObject("row");
    auto& layout = row.AddComponent<engine::LayoutGroup>();
    auto& icon = scene().CreateUIObject("icon", &row.transform());
    auto& name = scene().CreateUIObject("name", &row.transform());
    icon.rectTransform()->sizeDelta = {40.0f, 40.0f};
    name.rectTransform()->sizeDelta = {100.0f, 40.0f};
    // With the pivot on the left edge, the x position of a child is where it begins, so the name
    // stands at the icon's width of 40, plus the spacing once there is some.
    icon.rectTransform()->pivot = {0.0f, 0.5f};
    name.rectTransform()->pivot = {0.0f, 0.5f};

    Frames(1);
    // Later checks compare with this count, so the test does not depend on how many passes the
    // first layout took.
    const int passes = layout.layoutPasses();
    EXPECT_FLOAT_EQ(name.rectTransform()->anchoredPosition.x, 40.0f);

    layout.SetSpacing(0.1f);
    // Changing the spacing only marks the group; the children move in the next frame, so several
    // changes in one frame can share a pass.
    EXPECT_TRUE(layout.dirty());
    Frames(1);
    EXPECT_EQ(layout.layoutPasses(), passes + 1);
    EXPECT_FLOAT_EQ(name.rectTransform()->anchoredPosition.x, 40.1f);

    Frames(1);  // nothing changed: no new pass
    EXPECT_EQ(layout.layoutPasses(), passes + 1);

    layout.axis = engine::LayoutGroup::Axis::Vertical;
    icon.SetActive(false);  // hidden children take no room
    // Arranges at once, without waiting for a frame.
    layout.Arrange();
    // The name is now first in the column: its middle lies half its height of 40 below the top.
    // With the icon counted it would be at -60.1, after 40 for the icon and 0.1 of spacing.
    EXPECT_FLOAT_EQ(name.rectTransform()->anchoredPosition.y, -20.0f);
}

}  // namespace
