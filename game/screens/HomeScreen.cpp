/*
 * Runs the main menu around three keys in the settings store: one for a finished tutorial, one for
 * the daily trick's expiry and one for the notification mark. Activate puts the other screens
 * away, has the progress screen evaluate unlocks and then reaches InitialSetps, either at once or
 * at the end of the tutorial routine. InitialSetps sets the perform button, the daily countdown
 * and the back key from the trick catalogue and the store. The event subscriptions last until
 * OnDisable, which also clears isScreenIsActive so that a running countdown leaves its loop.
 */
#include "game/screens/HomeScreen.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/IsoTime.h"
#include "engine/core/Random.h"
#include "engine/runtime/Application.h"
#include "engine/services/Services.h"
#include "engine/store/SettingsStore.h"
#include "game/analytics/AdobeAnalyticsManager.h"
#include "game/audio/AudioManager.h"
#include "game/core/ConstantStorage.h"
#include "game/core/GameManager.h"
#include "game/gameplay/GamePlayScreen.h"
#include "game/screens/AllTricksStatusScreen.h"
#include "game/screens/PracticeTrickPopUp.h"
#include "game/screens/PracticeTricksScreen.h"
#include "game/screens/ResultScreen.h"
#include "game/screens/RoutienScreen.h"
#include "game/screens/ScreenHelpers.h"
#include "game/screens/SettingsScreen.h"
#include "game/screens/TutorialPager.h"
#include "game/ui/panel/PopupFactory.h"
#include "game/ui/panel/ScreenFactory.h"
#include "game/ui/tween/TweenScale.h"

namespace Trickfield {

namespace {

// Each name serves both to start a routine and to stop its earlier run. The two calls must agree
// on it, or a second copy would run beside the first.
constexpr std::string_view kTutorialRoutine = "StartTutorial";
constexpr std::string_view kCountDownRoutine = "CountDownTimer";

}  // namespace

// The scene's caption is saved here because the countdown later overwrites the same label;
// ShowDailyJournalAvailability puts it back when the wait is over.
void HomeScreen::Init() {
    ScreenBase::Init();
    if (dailyJournalText != nullptr) {
        dailyJournalCaption_ = dailyJournalText->text();
    }
}

void HomeScreen::Activate() {
    ScreenBase::Activate();
    if (ScreenFactory* screens = ScreenFactory::Instance()) {
        screens->Deactivate<SettingsScreen>();
        // The unlock evaluation has to come before InitialSetps: a trick unlocked here then
        // already counts in the perform rule, where its length raises the goal.
        if (AllTricksStatusScreen* status = screens->Deactivate<AllTricksStatusScreen>()) {
            status->SetProgressBar();
        }
        screens->Deactivate<RoutienScreen>();
        screens->Deactivate<PracticeTricksScreen>();
        screens->Deactivate<GamePlayScreen>();
        screens->Deactivate<ResultScreen>();
    }
    gameManager = GameManager::GetInstance();
    if (gameManager != nullptr) {
        gameManager->SwitchToCameraCanvas();
        gameManager->SetGameState(GameState::MainMenu);
    }
    AdobeAnalyticsManager::GetInstance(engine()).OnTrackStateClicked(ConstantStorage::mainmenuId,
                                                                     "");
    ShowNotificationMark();

    // The presence of the key decides, not its value. Until the tutorial has ended InitialSetps
    // does not run, so on a first start the back key does not open the exit panel over the
    // tutorial.
    if (services().settings().HasKey(ConstantStorage::homeTutorial)) {
        InitialSetps();
    } else {
        // A second activation while the tutorial runs starts it over rather than running two.
        StopRoutine(kTutorialRoutine);
        StartRoutine(StartTutorial([this] { InitialSetps(); }), kTutorialRoutine);
    }
}

// The store handler captures this screen, so OnDisable has to remove it. The flag keeps one
// subscription to one token: adding a second handler would overwrite the token needed to remove
// the first.
void HomeScreen::OnEnable() {
    isScreenIsActive = true;
    if (!storeSubscribed_) {
        storeToken_ = services().settings().keyChanged.Add([this](const std::string& key) {
            if (key == ConstantStorage::notificationMark) {
                ShowNotificationMark();
            }
        });
        storeSubscribed_ = true;
    }
}

// Undoes what OnEnable, Activate and InitialSetps set up. The back key is given up so that a press
// on another screen does not toggle this screen's exit panel, and the canvas switch made in
// Activate is reversed.
void HomeScreen::OnDisable() {
    isScreenIsActive = false;
    UnsubscribeExitGame();
    if (storeSubscribed_) {
        services().settings().keyChanged.Remove(storeToken_);
        storeSubscribed_ = false;
    }
    if (GameManager* manager = GameManager::GetInstance()) {
        manager->SwitchToNormalCanvas();
    }
}

// Every menu button needs the screen factory and reports through the analytics manager (made
// here if it is not there yet), whichever it is.
AdobeAnalyticsManager* HomeScreen::MenuAnalytics() {
    if (ScreenFactory::Instance() == nullptr) {
        log().Error("HomeScreen: no screen factory to switch screens with");
        return nullptr;
    }
    return &AdobeAnalyticsManager::GetInstance(engine());
}

void HomeScreen::OnSettingsButton() {
    if (AdobeAnalyticsManager* analytics = MenuAnalytics()) {
        // A non-null result from MenuAnalytics also means that the screen factory exists, which is
        // why it is used here without a check of its own. The other menu buttons rely on the same
        // rule.
        ScreenFactory::Instance()->Activate<SettingsScreen>();
        analytics->OnTrackActionClicked(ConstantStorage::mainmenuId, "settings");
    }
}

void HomeScreen::OnLevelProgressButton() {
    if (MenuAnalytics() != nullptr) {
        ScreenFactory::Instance()->Activate<AllTricksStatusScreen>();
        // Opening the progress screen counts as having seen the unlocks, so the key behind the
        // mark goes.
        services().settings().DeleteKey(ConstantStorage::notificationMark);
        ShowNotificationMark();  // the screen is hidden now and no longer hears the store
    }
}

void HomeScreen::OnDailyJournalButton() {
    if (MenuAnalytics() != nullptr) {
        StartDailyJournal();
    }
}

void HomeScreen::OnPerformButton() {
    if (AdobeAnalyticsManager* analytics = MenuAnalytics()) {
        ScreenFactory::Instance()->Activate<RoutienScreen>();
        analytics->OnTrackActionClicked(ConstantStorage::mainmenuId, "perform");
    }
}

void HomeScreen::OnPracticeButton() {
    if (AdobeAnalyticsManager* analytics = MenuAnalytics()) {
        ScreenFactory::Instance()->Activate<PracticeTricksScreen>();
        analytics->OnTrackActionClicked(ConstantStorage::mainmenuId, "practice");
    }
}

// Reached on each activation, directly or after the tutorial, so its steps must bear repeating:
// the countdown is restarted rather than doubled and the back key is subscribed once.
void HomeScreen::InitialSetps() {
    CheckTrickPracticeProgression();
    CheckDailyJournelExpiry();
    if (gameManager != nullptr) {
        gameManager->SetScoreText(-1);
    }
    SubscribeExitGame();
}

// --- The perform rule -------------------------------------------------------------------------

bool HomeScreen::CanAllowPerform() {
    // Only the totals are compared. Unlocked tricks of length 30 and 20 with progress 30 and 15
    // give 45 against 50, so performing is refused. With nothing unlocked, or without a game
    // manager, both sums stay 0 and the answer is true.
    float progress = 0.0f;
    float goal = 0.0f;
    if (GameManager* manager = GameManager::GetInstance()) {
        for (const Trick& trick : manager->availableTricks.trick) {
            if (trick.isUnlocked) {
                progress += trick.PracticeProgress();
                goal += trick.totalDuration;
            }
        }
    }
    if (perfomanceProgressBar != nullptr) {
        // The maximum is set first so that the new progress is placed in the new range, not in the
        // one left from the last call.
        perfomanceProgressBar->SetMaxValue(goal);
        perfomanceProgressBar->SetValue(progress);
    }
    return progress >= goal;
}

// The perform button and the practice button's pulse are opposites: while practice is still
// missing, perform is disabled and practice pulses; once the goal is met they swap.
void HomeScreen::CheckTrickPracticeProgression() {
    const bool allowed = CanAllowPerform();
    if (perfomanceButton != nullptr) {
        EnableOrDisableButton(*perfomanceButton, allowed);
    }
    if (practiceButton != nullptr) {
        practiceButton->SetEnabled(!allowed);
    }
}

void HomeScreen::EnableOrDisableButton(engine::Button& button, bool isEnable) {
    button.interactable = isEnable;
    if (auto* label = button.gameObject().GetComponentInChildren<engine::TextLabel>(true)) {
        label->color = isEnable ? enabledTextColour : disabledTextColor;
    }
    if (engine::SceneObject* glow = button.gameObject().FindDescendant("GlowEffect")) {
        glow->SetActive(isEnable);
    }
}

// --- The daily trick --------------------------------------------------------------------------

bool HomeScreen::CanAllowDailyJournal() const {
    const GameManager* manager = GameManager::GetInstance();
    if (manager == nullptr) {
        return false;
    }
    const auto& tricks = manager->availableTricks.trick;
    return std::any_of(tricks.begin(), tricks.end(),
                       [](const Trick& trick) { return trick.isReadyToPerform; });
}

void HomeScreen::StartDailyJournal() {
    GameManager* manager = GameManager::GetInstance();
    ScreenFactory* screens = ScreenFactory::Instance();
    if (manager == nullptr || screens == nullptr) {
        return;
    }
    // The candidates are collected before the gameplay screen is activated, so an empty list
    // leaves the player on the menu instead of in a round without a trick.
    std::vector<TrickType> unlocked;
    for (const Trick& trick : manager->availableTricks.trick) {
        if (trick.isUnlocked) {
            unlocked.push_back(trick.trickType);
        }
    }
    if (unlocked.empty()) {
        log().Error("HomeScreen: no unlocked trick to draw the daily trick from");
        return;
    }
    GamePlayScreen* gameplay = screens->Activate<GamePlayScreen>();
    // The index fits the list as long as Range leaves out its upper end: with three unlocked
    // tricks it is 0, 1 or 2.
    const int index = services().random().Range(0, static_cast<int>(unlocked.size()));
    if (gameplay != nullptr) {
        gameplay->PerformTrick({unlocked[static_cast<std::size_t>(index)]},
                               GameState::DailyJournal);
    }
}

// Stops an earlier countdown first, so that two never write the same label. The final call sets
// button and caption right away, also when no expiry is stored and no routine starts.
void HomeScreen::CheckDailyJournelExpiry() {
    StopRoutine(kCountDownRoutine);
    if (services().settings().HasKey(ConstantStorage::dailyJournelDate)) {
        StartRoutine(CountDownTimer(), kCountDownRoutine);
    }
    ShowDailyJournalAvailability();
}

// Rewrites the caption about once a second until the expiry passes or the screen is hidden. The
// expiry is read once at the start, so a new one takes effect through CheckDailyJournelExpiry,
// which restarts the routine.
engine::Routine HomeScreen::CountDownTimer() {
    const std::optional<std::chrono::system_clock::time_point> expiry = ReadDailyExpiry();
    if (!expiry) {
        ShowDailyJournalAvailability();
        co_return;
    }
    auto now = services().clock().Now();
    while (now < *expiry && isScreenIsActive) {
        // The time is read again after the loop's test, so it may already lie past the expiry;
        // ShowRemainingTime then shows 00:00:00 instead of a negative time.
        now = services().clock().Now();
        ShowRemainingTime(*expiry - now);
        co_await engine::WaitSeconds(1.0);
    }
    // Leaving the loop does not prove that the wait is over, as a hidden screen ends it too. The
    // key is deleted only when the time has really passed; otherwise the wait goes on at the next
    // activation.
    if (now > *expiry) {
        services().settings().DeleteKey(ConstantStorage::dailyJournelDate);
    }
    ShowDailyJournalAvailability();
}

// Reading can also change the store: an unreadable expiry is deleted and one too far ahead is
// shortened. An empty result means that nothing holds the daily trick back.
std::optional<std::chrono::system_clock::time_point> HomeScreen::ReadDailyExpiry() {
    engine::SettingsStore& store = services().settings();
    if (!store.HasKey(ConstantStorage::dailyJournelDate)) {
        return std::nullopt;
    }
    const std::string text = store.GetString(ConstantStorage::dailyJournelDate);
    auto expiry = engine::ParseIsoTime(text);
    if (!expiry) {
        log().Warning("HomeScreen: the daily trick's expiry '" + text +
                      "' cannot be read; it is deleted and the daily trick is available");
        store.DeleteKey(ConstantStorage::dailyJournelDate);
        return std::nullopt;
    }
    // A completion stores one day ahead, so an expiry further off was written by a clock that
    // was wrong then, or the clock has been set back since. Brought back to one day from now, a
    // wrong clock still waits at most a day and a clock set back gains nothing.
    const auto now = services().clock().Now();
    if (*expiry - now > ConstantStorage::dailyExpiryAhead) {
        expiry = now + ConstantStorage::dailyExpiryAhead;
        const std::string capped = engine::FormatIsoLocalTime(*expiry);
        log().Warning("HomeScreen: the daily trick's expiry '" + text +
                      "' is more than a day ahead; it is brought back to " + capped);
        // The shortened time must be stored as well. If it were only returned, each later read
        // would again give a full day from that moment, and the remaining time would not shrink
        // while the stored expiry stayed more than a day ahead.
        store.SetString(ConstantStorage::dailyJournelDate, capped);
    }
    return expiry;
}

// There are three outcomes. Before the expiry the button is off and the caption shows the time
// left; after it the usual caption returns, and the button is on if some trick is ready to perform
// and off if none is.
void HomeScreen::ShowDailyJournalAvailability() {
    const auto expiry = ReadDailyExpiry();
    const auto now = services().clock().Now();
    const bool waiting = expiry && now < *expiry;
    if (dailyJournalButton != nullptr) {
        dailyJournalButton->interactable = !waiting && CanAllowDailyJournal();
    }
    if (waiting) {
        ShowRemainingTime(*expiry - now);
    } else if (dailyJournalText != nullptr) {
        dailyJournalText->SetText(dailyJournalCaption_);
    }
}

void HomeScreen::ShowRemainingTime(std::chrono::system_clock::duration remaining) {
    if (dailyJournalText == nullptr) {
        return;
    }
    using std::chrono::duration_cast;
    // Fractions of a second are dropped and negative times become 0. For 3725 seconds the parts
    // are 3725 / 3600 = 1, 62 % 60 = 2 and 3725 % 60 = 5, shown as 01:02:05.
    const auto seconds =
        std::max<long long>(0, duration_cast<std::chrono::seconds>(remaining).count());
    // Whole hours, not the hours of the day, so a full day left reads 24:00:00.
    char text[32];
    std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", seconds / 3600, seconds / 60 % 60,
                  seconds % 60);
    dailyJournalText->SetText(text);
}

// --- New trick, notification mark, exit -------------------------------------------------------

void HomeScreen::CheckNewTrickUnlocked() {
    GameManager* manager = GameManager::GetInstance();
    PopupFactory* popups = PopupFactory::Instance();
    if (manager == nullptr || popups == nullptr) {
        return;
    }
    // Catalogue order decides which trick is announced. The return follows the first match even
    // when no popup could be had, so one call opens at most one popup.
    for (const Trick& trick : manager->availableTricks.trick) {
        if (trick.isUnlocked && !trick.isReadyToPerform) {
            if (PracticeTrickPopUp* popup = popups->Activate<PracticeTrickPopUp>()) {
                popup->SetPopUpContent(trick);
            }
            return;
        }
    }
}

// The mark mirrors the presence of the key. While the screen is enabled the store handler calls
// this on a change; Activate calls it as well, to catch changes made while the screen was hidden.
void HomeScreen::ShowNotificationMark() {
    if (notificationMark != nullptr) {
        notificationMark->SetActive(
            services().settings().HasKey(ConstantStorage::notificationMark));
    }
}

void HomeScreen::ExitGame() {
    if (exitPopUp == nullptr) {
        return;
    }
    // The panel's own active state is the toggle, so closing it by its button and by the back key
    // stay in step. The transition is played only on opening.
    if (!exitPopUp->activeSelf()) {
        if (GameManager* manager = GameManager::GetInstance()) {
            manager->PlayScreenTransition();
        }
        exitPopUp->SetActive(true);
    } else {
        exitPopUp->SetActive(false);
    }
}

void HomeScreen::QuitApplication() {
    PlayButtonClick();
    services().application().Quit();
}

void HomeScreen::CloseExitPopUp() {
    PlayButtonClick();
    if (exitPopUp != nullptr) {
        exitPopUp->SetActive(false);
    }
}

// InitialSetps can run again without OnDisable in between. Without the flag a second handler would
// be added, and one back press would open the exit panel and close it again.
void HomeScreen::SubscribeExitGame() {
    if (!exitGameSubscribed_) {
        exitGameToken_ = GameManager::BackButtonClicked.Add([this] { ExitGame(); });
        exitGameSubscribed_ = true;
    }
}

void HomeScreen::UnsubscribeExitGame() {
    if (exitGameSubscribed_) {
        GameManager::BackButtonClicked.Remove(exitGameToken_);
        exitGameSubscribed_ = false;
    }
}

// --- The home tutorial ------------------------------------------------------------------------

int HomeScreen::TutorialPageCount() const {
    // The number of pages is the number of pictures on the settings screen. When that screen
    // cannot be had the count is 0, which callers must be ready for.
    ScreenFactory* screens = ScreenFactory::Instance();
    SettingsScreen* settings = screens != nullptr ? screens->GetPanel<SettingsScreen>() : nullptr;
    if (settings == nullptr) {
        log().Error(
            "HomeScreen: the tutorial pictures are on the settings screen, which is missing");
        return 0;
    }
    return static_cast<int>(settings->allSprites.size());
}

// Makes a new pager at each call from this screen's widgets and its page state, so the progress
// lives in count and nextOrPrevButtonClicked rather than in the pager. Without a settings screen
// it gets an empty picture list, static so that it outlasts the call.
TutorialPager HomeScreen::Pager() {
    // The pictures are looked up at each use: they belong to the settings screen.
    static const std::vector<std::shared_ptr<engine::Sprite>> kNoPictures;
    ScreenFactory* screens = ScreenFactory::Instance();
    SettingsScreen* settings = screens != nullptr ? screens->GetPanel<SettingsScreen>() : nullptr;
    return TutorialPager(
        {tutorialPanel, nextButton, gotItButton, prevButton, tutorialPlaceHolder, tutorialText},
        settings != nullptr ? settings->allSprites : kNoPictures, count, nextOrPrevButtonClicked);
}

// Opens the pager, waits until the pages have been turned or skipped, then restores the menu and
// runs the action, which for Activate is InitialSetps. The perform button is hidden in the
// meantime.
engine::Routine HomeScreen::StartTutorial(std::function<void()> action) {
    Pager().Open();
    AdobeAnalyticsManager::GetInstance(engine()).OnTrackStateClicked(
        ConstantStorage::tutorialContentId, "onboarding");
    const int pages = TutorialPageCount();
    if (perfomanceButton != nullptr) {
        perfomanceButton->gameObject().SetActive(false);
    }
    if (tutorialMainBg != nullptr) {
        tutorialMainBg->SetActive(true);
    }
    // Made before it is awaited: the pager's maker need not live in this routine's frame.
    engine::Routine turning =
        TutorialPager::TurnPages([this] { return Pager(); }, count, pages, skipButtonClicked);
    co_await std::move(turning);
    // Stored after the wait, not before it, so a tutorial cut off halfway is shown again at the
    // next activation.
    services().settings().SetInt(ConstantStorage::homeTutorial, 1);
    if (tutorialPanel != nullptr) {
        tutorialPanel->SetActive(false);
    }
    // The button returns before the action runs; InitialSetps then decides whether it can be
    // pressed.
    if (perfomanceButton != nullptr) {
        perfomanceButton->gameObject().SetActive(true);
    }
    if (action) {
        action();
    }
}

void HomeScreen::TutorialButtonClicked() {
    PlayButtonClick();
    Pager().Next();
    // Compared after the pager has taken its step, so the press that brings count up to the number
    // of pages is the one reported as completing the tutorial.
    if (count >= TutorialPageCount()) {
        AdobeAnalyticsManager::GetInstance(engine()).OnTrackActionClicked(
            ConstantStorage::tutorialContentId, ConstantStorage::completeTutorial);
    }
}

void HomeScreen::TutorialPrevButtonClicked() {
    PlayButtonClick();
    Pager().Previous();
}

// Sets the flag that StartTutorial handed to the page-turning routine and hides the panel at once,
// without waiting for that routine to resume. Storing the tutorial key and starting the menu are
// left to StartTutorial.
void HomeScreen::SkipTutorialButtonClicked() {
    skipButtonClicked = true;
    AdobeAnalyticsManager::GetInstance(engine()).OnTrackActionClicked(
        ConstantStorage::tutorialContentId, ConstantStorage::skipTutorial);
    if (tutorialPanel != nullptr) {
        tutorialPanel->SetActive(false);
    }
    PlayButtonClick();
}

}  // namespace Trickfield
