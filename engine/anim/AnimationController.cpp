/*
 * Holds named animation parameters in one map per kind and, at the end of each frame, moves the
 * attached animator on and then clears the triggers. Setters go through Store and getters through
 * Read, so a name that was never set reads as false or zero. Gameplay code sets values during the
 * frame, and the animator reads them when LateUpdate calls Advance.
 */
#include "engine/anim/AnimationController.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/time/Time.h"

namespace engine {

namespace {
// The lookup takes the string_view as it is, which the maps' transparent comparator permits; a
// std::string key is built only the first time a name is stored.
template <typename Map, typename Value>
void Store(Map& map, std::string_view name, Value value) {
    const auto it = map.find(name);
    if (it != map.end()) {
        it->second = value;
    } else {
        map.emplace(std::string(name), value);
    }
}

// Reading never inserts, so asking for an unknown name does not make HasParameter true for it.
template <typename Map>
auto Read(const Map& map, std::string_view name) -> typename Map::mapped_type {
    const auto it = map.find(name);
    return it != map.end() ? it->second : typename Map::mapped_type{};
}
}  // namespace

// Each call is logged, even if the trigger is already set, and the log grows until
// ClearFiredTriggers.
void AnimationController::SetTrigger(std::string_view name) {
    Store(triggers_, name, true);
    fired_.push_back(FiredTrigger{std::string(name), time().frameCount()});
}

// The log of fired triggers keeps its entry, and the name still counts as a known parameter.
void AnimationController::ResetTrigger(std::string_view name) {
    Store(triggers_, name, false);
}

bool AnimationController::IsTriggerSet(std::string_view name) const {
    return Read(triggers_, name);
}

void AnimationController::SetBool(std::string_view name, bool value) {
    Store(bools_, name, value);
}

bool AnimationController::GetBool(std::string_view name) const {
    return Read(bools_, name);
}

void AnimationController::SetInteger(std::string_view name, int value) {
    Store(ints_, name, value);
}

int AnimationController::GetInteger(std::string_view name) const {
    return Read(ints_, name);
}

void AnimationController::SetFloat(std::string_view name, float value) {
    Store(floats_, name, value);
}

float AnimationController::GetFloat(std::string_view name) const {
    return Read(floats_, name);
}

bool AnimationController::HasParameter(std::string_view name) const {
    return triggers_.find(name) != triggers_.end() || bools_.find(name) != bools_.end() ||
           ints_.find(name) != ints_.end() || floats_.find(name) != floats_.end();
}

std::vector<std::string> AnimationController::ParameterNames() const {
    std::vector<std::string> names;
    for (const auto* map : {&triggers_, &bools_}) {
        for (const auto& [name, value] : *map) {
            names.push_back(name);
        }
    }
    for (const auto& [name, value] : ints_) {
        names.push_back(name);
    }
    for (const auto& [name, value] : floats_) {
        names.push_back(name);
    }
    // One name can be in several maps, and unique drops only neighbouring duplicates, so the sort
    // has to come first.
    std::sort(names.begin(), names.end());
    names.erase(std::unique(names.begin(), names.end()), names.end());
    return names;
}

void AnimationController::LateUpdate() {
    if (animator_ != nullptr && animator_->isActiveAndEnabled()) {
        animator_->Advance(static_cast<float>(time().deltaTime()) * speed);
    }
    // This runs even without an active animator, so a trigger does not wait for one to be enabled.
    // Flags are lowered rather than erased, which keeps the names known and the map nodes in
    // place.
    for (auto& [name, set] : triggers_) {
        set = false;
    }
}

}  // namespace engine
