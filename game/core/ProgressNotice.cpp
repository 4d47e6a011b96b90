/*
 * Watches the settings store for read and save problems and shows each change as a timed message.
 * Start reports a read problem, which also silences Update; otherwise Update compares the save
 * problem with toldSavesFail_ each frame, so one failure gives one message. Both go through Show,
 * which starts the routine that hides the panel again.
 */
#include "game/core/ProgressNotice.h"

#include <utility>

#include "engine/scene/SceneObject.h"
#include "engine/services/Services.h"
#include "engine/store/SettingsStore.h"
#include "engine/ui/TextLabel.h"

namespace Trickfield {

namespace {

constexpr const char* kHideRoutine = "HideNotice";

}  // namespace

void ProgressNotice::Start() {
    const std::string& problem = services().settings().ReadProblem();
    if (!problem.empty()) {
        const std::string message = "Your progress could not be read: " + problem +
                                    ". You can play on, but nothing is saved until the game "
                                    "starts again and can read it.";
        log().Error(message);
        Show(message);
    }
}

void ProgressNotice::Update() {
    const engine::SettingsStore& store = services().settings();
    if (!store.ReadProblem().empty()) {
        return;  // already told: this run saves nothing
    }
    const std::string& problem = store.SaveProblem();
    if (!problem.empty() && !toldSavesFail_) {
        toldSavesFail_ = true;
        Show("Progress can't be saved right now: " + problem + ". The game keeps trying.");
    } else if (problem.empty() && toldSavesFail_ && !store.IsDirty()) {
        toldSavesFail_ = false;
        Show("Your progress is saved again.");
    }
}

void ProgressNotice::Show(std::string message) {
    shown_ = std::move(message);
    if (label != nullptr) {
        label->SetText(shown_);
    }
    if (panel != nullptr) {
        panel->SetActive(true);
    }
    // Without this, an earlier message's timer would hide the new one: shown at 0 s and replaced
    // at 4 s, it would vanish at 6 s instead of 10 s.
    StopRoutine(kHideRoutine);
    StartRoutine(HideLater(), kHideRoutine);
}

engine::Routine ProgressNotice::HideLater() {
    // Real time: a paused game still takes the message away.
    co_await engine::WaitRealSeconds(kShowSeconds);
    shown_.clear();
    if (panel != nullptr) {
        panel->SetActive(false);
    }
}

}  // namespace Trickfield
