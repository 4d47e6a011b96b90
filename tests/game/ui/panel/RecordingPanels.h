#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "engine/audio/AudioMixer.h"
#include "engine/scene/SceneObject.h"
#include "engine/services/Services.h"
#include "game/ui/panel/PopupBase.h"
#include "game/ui/panel/ScreenBase.h"

namespace Trickfield::panel_test {

// What the panels went through, in order: "<object name> <what>". "shown" and "hidden" are the
// object's own activation steps; the other entries name the panel operation that ran.
using Journal = std::vector<std::string>;

template <typename Base>
class RecordingPanel : public Base {
public:
    Journal* journal = nullptr;

    void Init() override { Note("Init"); }
    void Activate() override {
        Base::Activate();
        Note("Activate");
    }
    void Deactivate() override {
        Base::Deactivate();
        Note("Deactivate");
    }
    void OnShow() override { Note("OnShow"); }
    void OnHide() override { Note("OnHide"); }
    void OnBackKeyPressed() override {
        Note("OnBackKeyPressed");
        Base::OnBackKeyPressed();
    }
    // A handler given to one button where it is built.
    void OnPerformButton() { Note("perform after " + std::to_string(SoundCount()) + " sound(s)"); }

protected:
    void OnEnable() override { Note("shown"); }
    void OnDisable() override { Note("hidden"); }
    // Notes how many sounds had started when the panel's own handling ran.
    void OnButtonClick(engine::SceneObject& button) override {
        Base::OnButtonClick(button);
        Note("click " + button.name() + " after " + std::to_string(SoundCount()) + " sound(s)");
    }

private:
    std::size_t SoundCount() {
        return this->services().template Service<engine::AudioMixer>().played().size();
    }
    void Note(const std::string& what) {
        if (journal != nullptr) {
            journal->push_back(this->gameObject().name() + " " + what);
        }
    }
};

class HomeScreen final : public RecordingPanel<ScreenBase> {};
class SettingsScreen final : public RecordingPanel<ScreenBase> {};
class AlertPopUp : public RecordingPanel<PopupBase> {};
class NoticePopUp final : public RecordingPanel<PopupBase> {};
// Derives from AlertPopUp, so a look-up by class name must not take it for one.
class LoudAlertPopUp final : public AlertPopUp {};
// Never listed in a factory.
class UnlistedPopUp final : public RecordingPanel<PopupBase> {};
class UnlistedScreen final : public RecordingPanel<ScreenBase> {};

// A popup class that shares its name with a listed one.
namespace other {
class AlertPopUp final : public RecordingPanel<PopupBase> {};
}  // namespace other

}  // namespace Trickfield::panel_test
