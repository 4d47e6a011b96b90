/*
 * Watches a running game for broken rules and keeps the first break as a text with its frame
 * number. Started hooks into the engine's log and Ended unhooks it, while Ending runs between
 * them, before shutdown, and notes the points that the next Started compares with what it finds
 * loaded. CheckFrame looks at a logged error first, then the built-in checks, then the added ones,
 * and stops at the first problem. Once a failure is kept, CheckFrame returns at once, so later
 * trouble cannot hide the cause.
 */
#include "app/sim/core/Invariants.h"

#include <typeinfo>

#include "engine/core/Log.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/core/AllEnums.h"
#include "game/core/ConstantStorage.h"
#include "game/core/GameManager.h"
#include "game/gameplay/GamePlayScreen.h"
#include "game/screens/RoutienScreen.h"
#include "game/ui/panel/PopupFactory.h"

namespace sim {

namespace {

std::string FrameNote(const engine::Engine& engine) {
    return "frame " + std::to_string(engine.time().frameCount());
}

// A factory that belongs to another engine counts as none, so a popup from another run cannot
// excuse this one.
bool AnyPopupShown(const engine::Engine& engine) {
    const Trickfield::PopupFactory* popups = Trickfield::PopupFactory::Instance();
    if (popups == nullptr || &popups->engine() != &engine) {
        return false;
    }
    for (const auto* popup : popups->allPanels) {
        if (popup != nullptr && popup->gameObject().activeSelf()) {
            return true;
        }
    }
    return false;
}

}  // namespace

void Invariants::Add(std::string name, Check check) {
    extra_.emplace_back(std::move(name), std::move(check));
}

// The log handler captures this object, so it must not move or die before Ended removes the
// handler.
void Invariants::Started(engine::Engine& engine) {
    listened_ = &engine;
    loggedError_.reset();
    logToken_ = engine.log().messageReceived.Add(
        [this](const std::string& message, const std::string&, engine::LogKind kind) {
            // The message is only stored here; CheckFrame or Ended reports it later, outside the
            // logging call.
            if (kind == engine::LogKind::Error && !loggedError_) {
                loggedError_ = message;
            }
        });
    if (!pointsLeft_) {
        return;
    }
    // The new run must read back what the last one saved, not a default or a mix.
    const Trickfield::GameManager* manager = Trickfield::GameManager::GetInstance();
    // With 120 points left and 0 read, this fails. Without a manager nothing is compared, and the
    // noted value is dropped all the same.
    if (manager != nullptr && manager->totalPoints != *pointsLeft_) {
        Fail("the start read " + std::to_string(manager->totalPoints) +
                 " show points from a data folder left with " + std::to_string(*pointsLeft_),
             engine);
    }
    pointsLeft_.reset();
}

void Invariants::Ending(engine::Engine& engine) {
    const Trickfield::GameManager* manager = Trickfield::GameManager::GetInstance();
    // With no manager for this engine nothing is noted, and the next start goes uncompared.
    if (manager != nullptr && &manager->engine() == &engine) {
        pointsLeft_ = manager->totalPoints;
    }
}

void Invariants::Ended(engine::Engine& engine) {
    if (listened_ != &engine) {
        return;
    }
    // Catches errors logged after the last CheckFrame, above all during shutdown.
    if (loggedError_) {
        Fail("an error was logged while the game ended: " + *loggedError_, engine);
    }
    engine.log().messageReceived.Remove(logToken_);
    listened_ = nullptr;
}

void Invariants::CheckFrame(engine::Engine& engine) {
    if (failure_) {
        return;
    }
    if (loggedError_) {
        Fail("an error was logged: " + *loggedError_, engine);
        return;
    }
    // All three checks run before the loop looks at a result; their order decides which problem is
    // reported when several hold.
    for (const Problem& problem :
         {PointsAndProgress(engine), RoutineSlots(engine), TimeScale(engine)}) {
        if (problem) {
            Fail(*problem, engine);
            return;
        }
    }
    for (const auto& [name, check] : extra_) {
        if (const Problem problem = check(engine)) {
            Fail(name + ": " + *problem, engine);
            return;
        }
    }
}

// Later calls change nothing. A kept text reads like "the show points are negative: -5 (frame 312
// of this run)".
void Invariants::Fail(const std::string& problem, engine::Engine& engine) {
    if (!failure_) {
        failure_ = problem + " (" + FrameNote(engine) + " of this run)";
    }
}

Invariants::Problem Invariants::PointsAndProgress(engine::Engine& engine) {
    const Trickfield::GameManager* manager = Trickfield::GameManager::GetInstance();
    if (manager == nullptr || &manager->engine() != &engine) {
        return std::nullopt;
    }
    if (manager->totalPoints < 0) {
        return "the show points are negative: " + std::to_string(manager->totalPoints);
    }
    const engine::SettingsStore& store = engine.settings();
    const std::string key(Trickfield::ConstantStorage::totalScore);
    // The stored value is checked apart from the one in memory, as the two can differ between
    // saves. A key not yet written is no problem.
    if (store.HasKey(key) && store.GetInt(key) < 0) {
        return "the stored show points are negative: " + std::to_string(store.GetInt(key));
    }
    for (const Trickfield::Trick& trick : manager->availableTricks.trick) {
        // Reaching the total is allowed: 30 of 30 passes, 31 of 30 does not.
        if (trick.PracticeProgress() > trick.totalDuration) {
            return trick.name +
                   " is practised past its total: " + std::to_string(trick.PracticeProgress()) +
                   " of " + std::to_string(trick.totalDuration);
        }
    }
    return std::nullopt;
}

Invariants::Problem Invariants::RoutineSlots(engine::Engine& engine) {
    const auto* routine = engine.scene().FindObjectOfType<Trickfield::RoutienScreen>(true);
    if (routine == nullptr || routine->routienContentParent == nullptr) {
        return std::nullopt;
    }
    const std::size_t slots = routine->routienContentParent->childCount();
    if (slots != Trickfield::RoutienScreen::slotCount) {
        return "the routine has " + std::to_string(slots) + " slots";
    }
    const auto& list = routine->routienList;
    bool full = true;
    for (std::size_t i = 0; i < list.size(); ++i) {
        full = full && list[i] != Trickfield::TrickType::none;
        // Two empty slots side by side are fine; two equal tricks are not. The size test keeps i +
        // 1 inside the list, and the text counts from one, so i = 2 names slots 3 and 4.
        if (i + 1 < list.size() && list[i] != Trickfield::TrickType::none &&
            list[i] == list[i + 1]) {
            return "slots " + std::to_string(i + 1) + " and " + std::to_string(i + 2) +
                   " of the routine both hold " + std::string(Trickfield::ToString(list[i]));
        }
    }
    // The button must match in both directions, shown when every slot is filled and hidden
    // otherwise, but only while the screen itself is active.
    if (routine->okayButton != nullptr && routine->gameObject().activeInHierarchy() &&
        routine->okayButton->activeSelf() != full) {
        return std::string("the routine's ready button is ") +
               (full ? "hidden with every slot filled" : "shown with a slot empty");
    }
    return std::nullopt;
}

Invariants::Problem Invariants::TimeScale(engine::Engine& engine) const {
    const double scale = engine.time().timeScale();
    // The comparison is exact, so even 0.999 needs one of the excuses: lost focus, a popup, the
    // pause state or slow motion. The scene search comes last, when the others have failed.
    if (scale == 1.0 || !focused_ || AnyPopupShown(engine)) {
        return std::nullopt;
    }
    const Trickfield::GameManager* manager = Trickfield::GameManager::GetInstance();
    if (manager != nullptr && manager->gameState() == Trickfield::GameState::Pause) {
        return std::nullopt;
    }
    const auto* gameplay = engine.scene().FindObjectOfType<Trickfield::GamePlayScreen>(true);
    if (gameplay != nullptr && gameplay->isSlowMotion()) {
        return std::nullopt;
    }
    return "the time scale is " + std::to_string(scale) +
           " with no popup open, the app focused and no hoop jump under way";
}

}  // namespace sim
