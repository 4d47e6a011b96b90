/*
 * Writes a run's state to the ring's labels, fill image, progress bars and notification bar. The
 * handles are references to pointers owned elsewhere, so each call sees whatever the scene holds
 * at that moment, and each is checked for null before use. The progress bars are different:
 * FindProgressBars must run first, and until then their setters do nothing.
 */
#include "game/gameplay/GameplayHud.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextLabel.h"
#include "game/ui/tween/TweenPositionAdvanced.h"

namespace Trickfield {

namespace {

engine::Slider* BarIn(engine::SceneObject* object) {
    return object != nullptr ? object->GetComponentInChildren<engine::Slider>(true) : nullptr;
}

void SetBar(engine::Slider* bar, float max, float value) {
    if (bar != nullptr) {
        // The range goes in before the value, so the new value is not set against the previous
        // trick's maximum.
        bar->SetMaxValue(max);
        bar->SetValue(value);
    }
}

void SetLabel(engine::TextLabel* label, const std::string& text) {
    if (label != nullptr) {
        label->SetText(text);
    }
}

}  // namespace

void GameplayHud::FindProgressBars(engine::SceneObject* practiceSlider,
                                   engine::SceneObject* routineSlider) {
    // A missing object leaves the bar found earlier in place, while an object without a slider
    // clears it.
    if (practiceSlider != nullptr) {
        practiceBar_ = BarIn(practiceSlider);
    }
    if (routineSlider != nullptr) {
        routineBar_ = BarIn(routineSlider);
    }
}

void GameplayHud::ShowRunGroup(bool shown) {
    if (handles_.runGroup != nullptr) {
        handles_.runGroup->SetActive(shown);
    }
}

void GameplayHud::SetTrickTime(float fill) {
    if (handles_.timeSlider != nullptr) {
        handles_.timeSlider->SetFillAmount(fill);
    }
}

void GameplayHud::SetPoints(int points) {
    SetLabel(handles_.pointsText, std::to_string(points));
}

void GameplayHud::SetStatus(const std::string& text) {
    SetLabel(handles_.statusText, text);
}

void GameplayHud::SetTricksDone(int completed, int total) {
    // The count shares the status label with the trick's name, so whichever is written last is
    // what the player sees.
    SetStatus("Trick " + std::to_string(completed) + "/" + std::to_string(total));
}

void GameplayHud::SetPracticeBar(float max, float value) {
    SetBar(practiceBar_, max, value);
}

float GameplayHud::PracticeBest() const {
    return practiceBar_ != nullptr ? practiceBar_->value() : 0.0f;
}

void GameplayHud::SetPracticeProgress(float value) {
    // Only the value moves; the maximum stays as SetPracticeBar left it.
    if (practiceBar_ != nullptr) {
        practiceBar_->SetValue(value);
    }
}

void GameplayHud::SetRoutineBar(float max, float value) {
    SetBar(routineBar_, max, value);
}

void GameplayHud::SetRoutineProgress(float value) {
    if (routineBar_ != nullptr) {
        routineBar_->SetValue(value);
    }
}

void GameplayHud::SlideNotificationIn(const std::string& text) {
    SetLabel(handles_.notificationText, text);
    if (handles_.notificationBar != nullptr) {
        // The tween is enabled before it is told to play, in both directions.
        handles_.notificationBar->SetEnabled(true);
        handles_.notificationBar->PlayForward();
    }
}

void GameplayHud::SlideNotificationOut() {
    // The text is left alone, so it stays readable while the bar slides out.
    if (handles_.notificationBar != nullptr) {
        handles_.notificationBar->SetEnabled(true);
        handles_.notificationBar->PlayReverse();
    }
}

}  // namespace Trickfield
