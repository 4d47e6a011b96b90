/*
 * These tests drive the HUD with its labels and bars first absent and then present, and check
 * where each value lands. The fixture owns the pointers and hands them to the HUD at construction
 * while all are null. A test then points them at real objects, and later calls must reach those.
 * The progress bars take another route: they are looked up once under their slider objects, and
 * progress set before that lookup leaves no trace.
 */
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextLabel.h"
#include "game/gameplay/GameplayHud.h"
#include "game/ui/tween/TweenPositionAdvanced.h"

namespace Trickfield {
namespace {

// The ring's HUD references, set after the HUD was made as the builder sets them.
class GameplayHudTest : public EngineFixture {
protected:
    // Declared ahead of hud, because members are built in declaration order and hud is made from
    // these six. They are null at that moment, so a HUD that kept copies would write to nothing
    // later.
    engine::SceneObject* runGroup = nullptr;
    engine::Image* timeSlider = nullptr;
    engine::TextLabel* pointsText = nullptr;
    engine::TextLabel* statusText = nullptr;
    TweenPositionAdvanced* notificationBar = nullptr;
    engine::TextLabel* notificationText = nullptr;
    GameplayHud hud{
        {runGroup, timeSlider, pointsText, statusText, notificationBar, notificationText}};

    engine::TextLabel& Label(const char* name) {
        return scene().CreateUIObject(name).AddComponent<engine::TextLabel>();
    }
    // A slider's object with its bar one level down, as the builder lays them out.
    engine::SceneObject& SliderWithBar(const char* name, engine::Slider*& bar) {
        engine::SceneObject& holder = scene().CreateUIObject(name);
        engine::SceneObject& child = scene().CreateUIObject("bar");
        child.transform().SetParent(&holder.transform(), false);
        bar = &child.AddComponent<engine::Slider>();
        return holder;
    }
};

TEST_F(GameplayHudTest, TextsGoToTheLabelsTheRingHasNow) {
    // With all the references null, each of these calls must simply do nothing.
    hud.SetPoints(40);
    hud.SetTricksDone(1, 3);
    hud.SetTrickTime(0.5f);
    hud.SlideNotificationIn("Swipe up to start");
    hud.SlideNotificationOut();
    hud.ShowRunGroup(true);

    pointsText = &Label("pointsText");
    statusText = &Label("trickStatusText");
    notificationText = &Label("nofificationText");
    timeSlider = &scene().CreateUIObject("timeSlider").AddComponent<engine::Image>();
    hud.SetPoints(120);
    hud.SetTricksDone(2, 5);
    // notificationBar is still null here, so the text has to be set even when there is no bar to
    // slide.
    hud.SlideNotificationIn("Swipe up to start");
    hud.SetTrickTime(0.25f);
    EXPECT_EQ(pointsText->text(), "120");
    EXPECT_EQ(statusText->text(), "Trick 2/5");
    EXPECT_EQ(notificationText->text(), "Swipe up to start");
    EXPECT_FLOAT_EQ(timeSlider->fillAmount(), 0.25f);
    hud.SetStatus("Ombry No Hand");
    EXPECT_EQ(statusText->text(), "Ombry No Hand");
}

// The practice's best attempt is read back from its bar; a ring without the bar has none.
TEST_F(GameplayHudTest, TheProgressBarsAreFoundUnderTheirSliders) {
    EXPECT_FLOAT_EQ(hud.PracticeBest(), 0.0f);
    hud.SetPracticeProgress(3.0f);
    hud.SetRoutineBar(5.0f, 1.0f);
    EXPECT_FLOAT_EQ(hud.PracticeBest(), 0.0f);

    engine::Slider* practice = nullptr;
    engine::Slider* routine = nullptr;
    engine::SceneObject& practiceSlider = SliderWithBar("practiceScreenSlider", practice);
    engine::SceneObject& routineSlider = SliderWithBar("perfomanceScreenSlider", routine);
    // The practice holder is switched off before the lookup, so the search has to find a bar under
    // an inactive object too.
    practiceSlider.SetActive(false);
    hud.FindProgressBars(&practiceSlider, &routineSlider);

    hud.SetPracticeBar(12.0f, 4.0f);
    EXPECT_FLOAT_EQ(practice->maxValue(), 12.0f);
    EXPECT_FLOAT_EQ(hud.PracticeBest(), 4.0f);
    hud.SetPracticeProgress(6.5f);
    EXPECT_FLOAT_EQ(hud.PracticeBest(), 6.5f);

    // A maximum of 5 against the practice bar's 12 shows that the two bars were not mixed up.
    hud.SetRoutineBar(5.0f, 0.0f);
    hud.SetRoutineProgress(2.0f);
    EXPECT_FLOAT_EQ(routine->maxValue(), 5.0f);
    EXPECT_FLOAT_EQ(routine->value(), 2.0f);
}

}  // namespace
}  // namespace Trickfield
