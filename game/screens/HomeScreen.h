#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Color.h"
#include "engine/core/Event.h"
#include "engine/routine/Routine.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextLabel.h"
#include "game/screens/TutorialPager.h"
#include "game/ui/panel/ScreenBase.h"

namespace Trickfield {

class AdobeAnalyticsManager;
class GameManager;
class TweenScale;

// The main menu and the hub every other screen returns to. It decides when the player may
// perform, runs the unlock evaluation each time it is shown, announces a trick that still needs
// practice, keeps the daily trick's countdown, runs the first-start tutorial and asks before the
// game closes.
class HomeScreen : public ScreenBase {
public:
    // Texts of the exit panel.
    static constexpr std::string_view exitGameTitle = "Exit Game?";
    static constexpr std::string_view exitGameMessage = "Are you sure you want to close the game?";
    // How the daily button shows the time left before the next daily trick.
    static constexpr std::string_view countDownFormat = "{0:00}:{1:00}:{2:00}";

    // Scene references, set by the builder.
    engine::Slider* perfomanceProgressBar = nullptr;
    // "PerformBtn": a child text label and a child object named "GlowEffect".
    engine::Button* perfomanceButton = nullptr;
    // The pulse on the practice button; it runs while the tween is enabled.
    TweenScale* practiceButton = nullptr;
    engine::Color enabledTextColour = engine::Color::White();
    engine::Color disabledTextColor = engine::Color::White();
    engine::SceneObject* exitPopUp = nullptr;
    engine::SceneObject* tutorialPanel = nullptr;
    engine::SceneObject* tutorialMainBg = nullptr;
    engine::SceneObject* nextButton = nullptr;
    engine::SceneObject* gotItButton = nullptr;
    engine::SceneObject* prevButton = nullptr;
    engine::Image* tutorialPlaceHolder = nullptr;
    engine::TextLabel* tutorialText = nullptr;
    // "DailyJournalBtn" and its caption, which shows the countdown while the daily trick waits.
    engine::Button* dailyJournalButton = nullptr;
    engine::TextLabel* dailyJournalText = nullptr;
    // Shown on the progress button while an unlock has not been looked at.
    engine::SceneObject* notificationMark = nullptr;

    // Run state.
    GameManager* gameManager = nullptr;
    bool isScreenIsActive = false;
    bool nextOrPrevButtonClicked = true;
    bool skipButtonClicked = false;
    int count = 0;

    void Init() override;
    void Activate() override;

    // The perform rule: every unlocked trick practised to its full length, by the summed
    // progress against the summed lengths. Also fills the perform progress bar.
    bool CanAllowPerform();
    // True when at least one trick of the catalogue is ready to perform.
    bool CanAllowDailyJournal() const;
    // Opens the new-trick popup for the first unlocked trick that is not yet ready to perform.
    void CheckNewTrickUnlocked();

    // The exit panel's buttons.
    void QuitApplication();
    void CloseExitPopUp();
    // The back key while the menu is up: shows the exit panel, or hides it again.
    void ExitGame();

    // The menu's buttons, each bound to its button by the scene builder.
    void OnPerformButton();
    void OnPracticeButton();
    void OnDailyJournalButton();
    void OnSettingsButton();
    void OnLevelProgressButton();

    // The home tutorial's buttons.
    void TutorialButtonClicked();
    void TutorialPrevButtonClicked();
    void SkipTutorialButtonClicked();

    // The daily button's caption while the daily trick is available (taken from the scene).
    const std::string& dailyJournalCaption() const { return dailyJournalCaption_; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    // What a menu button needs: the analytics manager, or none (logged) without a screen factory.
    AdobeAnalyticsManager* MenuAnalytics();
    engine::Routine StartTutorial(std::function<void()> action);
    TutorialPager Pager();
    int TutorialPageCount() const;

    void InitialSetps();
    void CheckTrickPracticeProgression();
    void EnableOrDisableButton(engine::Button& button, bool isEnable);

    void StartDailyJournal();
    void CheckDailyJournelExpiry();
    engine::Routine CountDownTimer();
    // The stored expiry, if one is stored and can be read; an unreadable one is deleted.
    std::optional<std::chrono::system_clock::time_point> ReadDailyExpiry();
    void ShowDailyJournalAvailability();
    void ShowRemainingTime(std::chrono::system_clock::duration remaining);

    void ShowNotificationMark();

    void SubscribeExitGame();
    void UnsubscribeExitGame();

    std::string dailyJournalCaption_;
    engine::EventToken exitGameToken_ = 0;
    bool exitGameSubscribed_ = false;
    engine::EventToken storeToken_ = 0;
    bool storeSubscribed_ = false;
};

}  // namespace Trickfield
