#pragma once

#include <array>
#include <chrono>
#include <string>
#include <string_view>

namespace Trickfield {

// The game's fixed texts and numbers, named once so that screens, flows and analytics never repeat
// a literal. Button names must match the scene objects' names; settings keys and analytics ids
// must never change once a build has shipped.
class ConstantStorage {
public:
    ConstantStorage() = delete;

    // Button object names.
    static constexpr std::string_view settingsBtn = "SettingsBtn";
    static constexpr std::string_view dailyJournalBtn = "DailyJournalBtn";
    static constexpr std::string_view performBtn = "PerformBtn";
    static constexpr std::string_view levelProgress = "LevelProgress";
    static constexpr std::string_view practiceBtn = "PracticeBtn";
    static constexpr std::string_view backButton = "BackButton";
    static constexpr std::string_view readyButton = "ReadyButton";
    static constexpr std::string_view closeButton = "CloseButton";
    static constexpr std::string_view retryButton = "RetryButton";
    static constexpr std::string_view homeButton = "HomeButton";
    static constexpr std::string_view privacyPolicy = "PrivacyPolicy";
    static constexpr std::string_view termsOfUse = "TermsOfUse";
    static constexpr std::string_view tutorialButton = "TutorialButton";
    static constexpr std::string_view vibrationButton = "VibrationButton";
    static constexpr std::string_view practiceNowBtn = "PracticeNow";
    static constexpr std::string_view tryLaterBtn = "TryLater";
    static constexpr std::string_view upArrow = "UpArrow";
    static constexpr std::string_view downArrow = "DownArrow";

    // Settings-store keys: every key the game keeps in the persistent store.
    static constexpr std::string_view trickData = "TrickData";
    static constexpr std::string_view totalScore = "TotalScore";
    static constexpr std::string_view dailyJournelDate = "DailyJournelDate";
    static constexpr std::string_view homeTutorial = "HomeTutorial";
    static constexpr std::string_view notificationMark = "Notification";
    static constexpr std::string_view soundVolume = "SoundVolume";
    static constexpr std::string_view musicVolume = "MusicVolume";
    // 1 (the default) lets the phone buzz on a wrong gesture and a fall; 0 keeps it still.
    static constexpr std::string_view vibrationOn = "VibrationOn";

    // A completed daily trick is locked for this long; a stored expiry further ahead is
    // treated as unreadable.
    static constexpr std::chrono::hours dailyExpiryAhead{24};

    // Messages and titles shown to the player.
    static constexpr std::string_view trickSuccessMessage = "Woohoo! You did it!";
    static constexpr std::string_view trickFailMessage = "Nice try! Replay and try again.";
    static constexpr std::string_view messageToStand = "Swipe up to stand";
    static constexpr std::string_view messageToSit = "Swipe down to sit";
    static constexpr std::string_view messageToStart = "Swipe up to start";
    static constexpr std::string_view messageToReStart = "Swipe up to restart";
    static constexpr std::string_view exitPerfomanceTitle = "Exit Perfomance?";
    static constexpr std::string_view exitPerfomanceMessage =
        "Are you sure you want to stop the perfomance?";
    static constexpr std::string_view exitPracticeTitle = "Exit Practice?";
    static constexpr std::string_view exitPracticeMessage =
        "Are you sure you want to stop the practice?";
    static constexpr std::string_view trickLockedTitle = "Trick Locked";
    static constexpr std::string_view dragAndropMessage =
        "Tap on a trick to place them in the routine slots";
    static constexpr std::string_view dragFailMessage = "Try to add a different trick";
    static constexpr std::string_view getReadyFortheTrick = "Get ready for the trick";
    static constexpr std::string_view getRedayForTheFirstTrick = "Get ready for the first trick";
    static constexpr std::string_view getReadyForTheLastTrick = "Get ready for the last trick";
    static constexpr std::string_view getReadyForTheNextTrick = "Get ready for the next trick";

    // Analytics ids.
    static constexpr std::string_view pageViewed = "page_viewed";
    static constexpr std::string_view buttonTapped = "button_tapped";
    static constexpr std::string_view tutorialContentId = "tutorial";
    static constexpr std::string_view completeTutorial = "complete_tutorial";
    static constexpr std::string_view skipTutorial = "skip_tutorial";
    static constexpr std::string_view mainmenuId = "mainmenu";
    static constexpr std::string_view practiceTricksId = "practice_trick";
    static constexpr std::string_view completeId = "complete_";
    static constexpr std::string_view failId = "fail_";
    static constexpr std::string_view selectRoutineId = "selectroutine";
    static constexpr std::string_view congratsId = "congratulation";
    static constexpr std::string_view settingsId = "settings";

    // Horse speeds around the ring, in degrees per second.
    static constexpr float trotSpeed = 6.0f;
    static constexpr float runspeed = 15.0f;

    static constexpr std::string_view ANDROID_VERSION = "1.0.1";
    static constexpr std::string_view ANDROID_BUILD_NUMBER = "2";

    // The tutorial pages, in the order the home and settings tutorials page through them. Fixed at
    // compile time, so there is nothing to build or change at run time.
    static constexpr std::array<std::string_view, 7> fullTutorial = {
        "Welcome to Hoofstride. To start, go to practice and learn some tricks.",
        "In practice, you will learn gestures to show you how to complete the trick.",
        "Some tricks will ask you to tilt the device and balance using the balance meter.",
        "Place your finger on the screen to swipe to perform the trick. Harder tricks will use "
        "both swipe and balance.",
        "Once you have learned enough tricks, you can create a routine and perform the tricks to "
        "earn points and unlock new tricks to learn.",
        "To perform a routine you will need to choose five tricks from the ones you have learned. "
        "Tap on a trick to set it in the routine.",
        "The total points you earned for your performances will appear here. The more points you "
        "earn, the more tricks you will unlock.",
    };

    // The version as the splash and settings screens show it: "v" + version + "." + build.
    static std::string GiveMeAppVersion();
};

}  // namespace Trickfield
