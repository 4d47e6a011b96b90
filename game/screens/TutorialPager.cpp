/*
 * Keeps input and drawing apart: Open, Next and Previous only move the caller's page number and
 * raise its change flag, and the loop in TurnPages does the drawing on a later pass. Page and flag
 * are references to the caller's own variables, so a pager made afresh each frame carries on where
 * the last one stopped.
 */
#include "game/screens/TutorialPager.h"

#include <cstddef>
#include <string>

#include "game/core/ConstantStorage.h"
#include "game/screens/ScreenHelpers.h"

namespace Trickfield {

TutorialPager::TutorialPager(Widgets widgets,
                             const std::vector<std::shared_ptr<engine::Sprite>>& pictures,
                             int& page, bool& pageChanged)
    : widgets_(widgets), pictures_(pictures), page_(page), pageChanged_(pageChanged) {}

void TutorialPager::Open() {
    SetShown(widgets_.panel, true);
    SetShown(widgets_.nextButton, false);
    SetShown(widgets_.gotItButton, false);
    pageChanged_ = true;
    page_ = 0;
}

void TutorialPager::ShowIfChanged() {
    if (pageChanged_) {
        pageChanged_ = false;
        ShowPage();
    }
}

void TutorialPager::Next() {
    // Has no upper limit, since passing the last page is what ends TurnPages.
    ++page_;
    pageChanged_ = true;
}

void TutorialPager::Previous() {
    if (page_ > 0) {
        --page_;
    }
    pageChanged_ = true;
}

void TutorialPager::ShowPage() {
    SetShown(widgets_.prevButton, page_ > 0);
    const auto page = static_cast<std::size_t>(page_);
    if (widgets_.picture != nullptr && page < pictures_.size()) {
        widgets_.picture->sprite = pictures_[page];
    }
    if (widgets_.text != nullptr && page < ConstantStorage::fullTutorial.size()) {
        widgets_.text->SetText(std::string(ConstantStorage::fullTutorial[page]));
    }
    // With 5 pictures last is 4, so pages 0 to 3 offer "next" and page 4 "got it". With none it is
    // -1, and "got it" shows at once.
    const int last = static_cast<int>(pictures_.size()) - 1;
    SetShown(widgets_.nextButton, page_ < last);
    SetShown(widgets_.gotItButton, page_ >= last);
}

engine::Routine TutorialPager::TurnPages(std::function<TutorialPager()> pager, const int& page,
                                         int pages, const bool& skipped) {
    while (page < pages) {
        pager().ShowIfChanged();
        if (skipped) {
            break;
        }
        co_await engine::NextFrame();
    }
}

}  // namespace Trickfield
