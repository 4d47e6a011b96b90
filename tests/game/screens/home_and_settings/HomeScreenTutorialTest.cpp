/*
 * Takes the home screen's first-start tutorial through paging, finishing, skipping and a restart,
 * and compares texts, pictures, buttons, the stored flag and the analytics records. No flag is
 * stored beforehand, so Start() opens the tutorial in front of the menu. Once the tutorial has
 * ended the flag is stored, the menu appears and the back key starts to work, which takes a frame
 * after the click. Later starts and activations read that flag and leave the tutorial out.
 */
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "HomeSceneFixture.h"

namespace Trickfield::testing {
namespace {

// Taken from the page texts, so the loops follow when a page is added; the picture list must then
// grow too.
constexpr int kPages = static_cast<int>(ConstantStorage::fullTutorial.size());
constexpr const char* kClick = "UI_button_click";

class HomeTutorialTest : public HomeSceneFixture {
protected:
    // Pictures the tests can tell apart (the authored ones may not be there).
    void NamePictures() {
        // The home tutorial draws from the settings screen's picture list, so that is the list to
        // replace. Names count from 0 like the pages: "page1" is the second page.
        settings_->allSprites.clear();
        for (int page = 0; page < kPages; ++page) {
            auto sprite = std::make_shared<engine::Sprite>();
            sprite->name = "page" + std::to_string(page);
            settings_->allSprites.push_back(sprite);
        }
    }
    std::string PictureShown() {
        // An empty name stands for a placeholder without a picture, so a missing one fails the
        // comparison instead of being dereferenced.
        return home_->tutorialPlaceHolder->sprite ? home_->tutorialPlaceHolder->sprite->name : "";
    }
    std::string TextShown() { return LabelOn("tutorialText")->text(); }
    long ClicksHeard() {
        const auto sounds = OneShots();
        // Matching a part of the name lets the clip carry a folder or an ending around kClick.
        return std::count_if(sounds.begin(), sounds.end(), [](const std::string& clip) {
            return clip.find(kClick) != std::string::npos;
        });
    }
};

TEST_F(HomeTutorialTest, FirstStartPagesToTheEndAndASecondStartSkipsIt) {
    Start();
    ASSERT_TRUE(IsActive("tutorialPanel"));
    EXPECT_FALSE(IsActive(ConstantStorage::performBtn));
    EXPECT_EQ(PageViews(), (std::vector<Sent>{{"page_viewed", "mainmenu", ""},
                                              {"page_viewed", "tutorial", "onboarding"}}));

    // No back-key handler yet: the tutorial stays and the exit panel does not open.
    Back();
    EXPECT_TRUE(IsActive("tutorialPanel"));
    EXPECT_FALSE(IsActive("exitPopUp"));

    for (int page = 0; page < kPages; ++page) {
        SCOPED_TRACE("page " + std::to_string(page));
        EXPECT_EQ(TextShown(), ConstantStorage::fullTutorial[static_cast<std::size_t>(page)]);
        // Previous is missing on page 0, and on the last page the next button gives way to the
        // got-it button. With five pages, for example, indexes 0 to 3 show next and index 4 shows
        // got-it.
        EXPECT_EQ(IsActive("prevButton"), page > 0);
        EXPECT_EQ(IsActive("nextButton"), page < kPages - 1);
        EXPECT_EQ(IsActive("gotItButton"), page == kPages - 1);
        // Paging itself is not reported; the single tap expected after the loop comes from the
        // got-it button.
        EXPECT_TRUE(Taps().empty());
        ASSERT_TRUE(Click(page < kPages - 1 ? "nextButton" : "gotItButton"));
        // Lets the page change finish before the next round reads the text, and after the last
        // click lets the tutorial end before the flag is read.
        Frames(1);
    }

    EXPECT_FALSE(IsActive("tutorialPanel"));
    EXPECT_TRUE(IsActive(ConstantStorage::performBtn));
    EXPECT_EQ(store().GetInt(ConstantStorage::homeTutorial), 1);
    EXPECT_EQ(Taps(), (std::vector<Sent>{{"button_tapped", "tutorial", "complete_tutorial"}}));
    // The initial set-up ran: the back key now opens the exit panel.
    Back();
    EXPECT_TRUE(IsActive("exitPopUp"));

    // The store outlives the restart, so the flag written above is found. The analytics record
    // starts afresh, which is why one page view is expected.
    Restart();
    EXPECT_FALSE(IsActive("tutorialPanel"));
    EXPECT_TRUE(IsActive(ConstantStorage::performBtn));
    EXPECT_EQ(PageViews(), (std::vector<Sent>{{"page_viewed", "mainmenu", ""}}));
}

// The authored pages, not stand-ins: each a phone-sized picture, shown in page order.
TEST_F(HomeTutorialTest, ShowsTheAuthoredPagesInOrderAtPhoneSize) {
    Start();
    // Stops here if texts and pictures differ in number, since the loop uses one index for both.
    ASSERT_EQ(static_cast<int>(settings_->allSprites.size()), kPages);
    for (int page = 0; page < kPages; ++page) {
        SCOPED_TRACE("page " + std::to_string(page));
        const auto& sprite = home_->tutorialPlaceHolder->sprite;
        ASSERT_NE(sprite, nullptr);
        // Picture files count from 1 and pages from 0, so page 0 shows "Tutorial/Page1".
        EXPECT_EQ(sprite->path, "Tutorial/Page" + std::to_string(page + 1));
        EXPECT_EQ(sprite->width, 540);
        EXPECT_EQ(sprite->height, 960);
        EXPECT_TRUE(IsActive("tutorialPlaceHolder"));
        ASSERT_TRUE(Click(page < kPages - 1 ? "nextButton" : "gotItButton"));
        Frames(1);
    }
}

TEST_F(HomeTutorialTest, PagingBackAndSkippingEndLikeFinishing) {
    Start();
    // Start() has already drawn the first picture, so the new names appear from the next drawing
    // on.
    NamePictures();
    // Previous on the first page keeps it there and draws it again.
    home_->TutorialPrevButtonClicked();
    Frames(1);
    // The handler was called directly because the previous button is hidden here. The page index
    // has to stop at 0 rather than become -1.
    EXPECT_EQ(home_->count, 0);
    EXPECT_EQ(PictureShown(), "page0");
    EXPECT_FALSE(IsActive("prevButton"));

    ASSERT_TRUE(Click("nextButton"));
    Frames(1);
    EXPECT_EQ(PictureShown(), "page1");
    EXPECT_EQ(TextShown(), ConstantStorage::fullTutorial[1]);
    ASSERT_TRUE(Click("prevButton"));
    Frames(1);
    EXPECT_EQ(PictureShown(), "page0");

    ASSERT_TRUE(Click("SkipButton"));
    EXPECT_FALSE(IsActive("tutorialPanel"));
    EXPECT_FALSE(store().HasKey(ConstantStorage::homeTutorial));  // written as the routine ends
    Frames(1);
    EXPECT_EQ(store().GetInt(ConstantStorage::homeTutorial), 1);
    EXPECT_TRUE(IsActive(ConstantStorage::performBtn));
    EXPECT_EQ(Taps(), (std::vector<Sent>{{"button_tapped", "tutorial", "skip_tutorial"}}));
    // Previous twice, next and skip: one click sound each, none twice.
    EXPECT_EQ(ClicksHeard(), 4);
    Back();
    EXPECT_TRUE(IsActive("exitPopUp"));
}

TEST_F(HomeTutorialTest, ActivatingHomeAgainAfterTheTutorialDoesNotShowIt) {
    Start();
    ASSERT_TRUE(Click("SkipButton"));
    Frames(1);
    // Drops the records of the start and the tutorial, leaving the two activations below. A
    // tutorial shown again would add a further page view.
    ForgetAnalytics();
    screens().Activate<SettingsScreen>();
    Frames(1);
    screens().Activate<HomeScreen>();
    Frames(1);
    EXPECT_FALSE(IsActive("tutorialPanel"));
    EXPECT_EQ(PageViews(), (std::vector<Sent>{{"page_viewed", "settings", ""},
                                              {"page_viewed", "mainmenu", ""}}));
}

}  // namespace
}  // namespace Trickfield::testing
