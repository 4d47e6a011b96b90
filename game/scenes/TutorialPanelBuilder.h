#pragma once

#include <functional>

namespace engine {
class Image;
class SceneObject;
class TextLabel;
}  // namespace engine

namespace Trickfield {

// The parts of a tutorial overlay that its screen refers to.
struct TutorialPanelParts {
    engine::SceneObject* tutorialPanel = nullptr;
    engine::SceneObject* nextButton = nullptr;
    engine::SceneObject* gotItButton = nullptr;
    engine::SceneObject* prevButton = nullptr;
    engine::Image* tutorialPlaceHolder = nullptr;
    engine::TextLabel* tutorialText = nullptr;
};

// What the tutorial's buttons call on their screen.
struct TutorialPanelActions {
    std::function<void()> next;  // the next and the finish ("got it") buttons
    std::function<void()> previous;
    std::function<void()> skip;  // "SkipButton"
};

// A hidden tutorial overlay under `parent`: picture, text, and the next, finish, previous and
// skip buttons. Both tutorials use the same layout.
TutorialPanelParts BuildTutorialPanel(engine::SceneObject& parent, TutorialPanelActions actions);

}  // namespace Trickfield
