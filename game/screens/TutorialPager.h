#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/resources/Sprite.h"
#include "engine/routine/Routine.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"

namespace Trickfield {

// Turns the pages of a tutorial panel (the home screen's first-start tutorial and the settings'
// tutorial both): a picture and a text per page, "previous" from the second page on, "next" up to
// the last page and "got it" on it. The widgets and the page state stay the screen's own; the
// pager works on them in place.
class TutorialPager {
public:
    struct Widgets {
        engine::SceneObject* panel = nullptr;
        engine::SceneObject* nextButton = nullptr;
        engine::SceneObject* gotItButton = nullptr;
        engine::SceneObject* prevButton = nullptr;
        engine::Image* picture = nullptr;
        engine::TextLabel* text = nullptr;
    };

    TutorialPager(Widgets widgets, const std::vector<std::shared_ptr<engine::Sprite>>& pictures,
                  int& page, bool& pageChanged);

    // Shows the panel at its first page, to be drawn by the next ShowIfChanged.
    void Open();
    // Draws the current page if it changed since it was last drawn.
    void ShowIfChanged();
    void Next();
    void Previous();

    // The page loop both tutorials run: each frame draws the page the player turned to, until
    // `page` has passed the last of `pages` or `skipped` turns true. The pager is made afresh
    // each frame, as a screen may look its pictures up again.
    static engine::Routine TurnPages(std::function<TutorialPager()> pager, const int& page,
                                     int pages, const bool& skipped);

private:
    void ShowPage();

    Widgets widgets_;
    const std::vector<std::shared_ptr<engine::Sprite>>& pictures_;
    int& page_;
    bool& pageChanged_;
};

}  // namespace Trickfield
