#pragma once

#include <string>

namespace engine {
class Image;
class SceneObject;
class Slider;
class TextLabel;
}  // namespace engine

namespace Trickfield {

class TweenPositionAdvanced;

// The ring's HUD as a run fills it: the run's own group, the trick's name or the count of tricks
// done, the points, the time of the trick played, the progress bars of a practice and of a
// routine, and the text of the notification bar.
//
// Like the characters it holds references to the ring's scene references, which the builder sets
// after the ring is made; the two progress bars it finds itself in their sliders' objects. Any of
// them may be missing; what needs a missing one is passed over.
class GameplayHud {
public:
    struct Handles {
        engine::SceneObject*& runGroup;
        engine::Image*& timeSlider;
        engine::TextLabel*& pointsText;
        engine::TextLabel*& statusText;
        TweenPositionAdvanced*& notificationBar;
        engine::TextLabel*& notificationText;
    };

    explicit GameplayHud(Handles handles) : handles_(handles) {}

    // Takes each bar from its slider's object; either object may be missing.
    void FindProgressBars(engine::SceneObject* practiceSlider, engine::SceneObject* routineSlider);

    void ShowRunGroup(bool shown);
    // The share of the trick's time played, 0 to 1.
    void SetTrickTime(float fill);
    void SetPoints(int points);
    void SetStatus(const std::string& text);
    // "Trick 2/5".
    void SetTricksDone(int completed, int total);

    void SetPracticeBar(float max, float value);
    // The practice bar's value: the best attempt so far while a practice runs; 0 without the bar.
    float PracticeBest() const;
    void SetPracticeProgress(float value);
    void SetRoutineBar(float max, float value);
    void SetRoutineProgress(float value);

    // The notification bar slides in with the text, or back out.
    void SlideNotificationIn(const std::string& text);
    void SlideNotificationOut();

private:
    Handles handles_;
    engine::Slider* practiceBar_ = nullptr;
    engine::Slider* routineBar_ = nullptr;
};

}  // namespace Trickfield
