#pragma once

#include <string>

#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"

namespace engine {
class SceneObject;
class TextLabel;
}  // namespace engine

namespace Trickfield {

// Tells the player when their progress is not safe: once at the start when the saved progress
// could not be read (the game then plays on without saving over it), once when saving starts to
// fail, and once more when it works again. Each message shows for a few seconds over every
// screen, without stopping play.
class ProgressNotice : public engine::Component {
public:
    static constexpr double kShowSeconds = 6.0;

    // The object shown while a message is up (its own canvas), and the message's label.
    engine::SceneObject* panel = nullptr;
    engine::TextLabel* label = nullptr;

    // The message on screen now; empty while none is.
    const std::string& shown() const { return shown_; }

    void Start() override;
    void Update() override;

private:
    void Show(std::string message);
    engine::Routine HideLater();

    bool toldSavesFail_ = false;
    std::string shown_;
};

}  // namespace Trickfield
