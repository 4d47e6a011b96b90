#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Component.h"

namespace engine {

class Animator;

// The parameters that drive an object's animations: named triggers, bools, ints and floats, and
// a playback speed. Drawing reads them; tests read them and the log of fired triggers.
class AnimationController : public Component {
public:
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    // Whether the trigger is set and not yet consumed.
    bool IsTriggerSet(std::string_view name) const;

    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    void SetInteger(std::string_view name, int value);
    int GetInteger(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;

    // Whether any parameter of this name has been given a value.
    bool HasParameter(std::string_view name) const;
    // The names of every parameter that has been given a value, in name order.
    std::vector<std::string> ParameterNames() const;

    float speed = 1.0f;

    // The animator that shows these parameters on a rig; it is moved on by the frame's game time
    // (times `speed`) at the end of every frame, before the frame's triggers are forgotten.
    void SetAnimator(Animator* animator) { animator_ = animator; }

    // Every trigger fired, oldest first, with the frame it was fired in.
    struct FiredTrigger {
        std::string name;
        std::int64_t frame = 0;
    };
    const std::vector<FiredTrigger>& firedTriggers() const { return fired_; }
    void ClearFiredTriggers() { fired_.clear(); }

protected:
    // Set triggers are consumed at the end of the frame, as a state machine would take them:
    // the animator, if there is one, sees them first.
    void LateUpdate() override;

private:
    std::map<std::string, bool, std::less<>> triggers_;
    std::map<std::string, bool, std::less<>> bools_;
    std::map<std::string, int, std::less<>> ints_;
    std::map<std::string, float, std::less<>> floats_;
    std::vector<FiredTrigger> fired_;
    Animator* animator_ = nullptr;
};

}  // namespace engine
