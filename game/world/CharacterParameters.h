#pragma once

#include <array>
#include <string_view>

#include "engine/anim/AnimatorGraph.h"

namespace Trickfield {

// One animation parameter the gameplay sets on a character's controller.
struct CharacterParameter {
    std::string_view name;
    engine::AnimatorParameterKind kind;
};

// Ombry's parameters: getting on the horse, sitting or standing, the trick pose and its step, the
// balance lean and the fall, and the bow at the end of a routine.
struct RiderParameters {
    using Kind = engine::AnimatorParameterKind;
    static constexpr CharacterParameter climbToHorse{"ClimbToHorse", Kind::Trigger};
    static constexpr CharacterParameter restartFromSitting{"RestartFromSitting", Kind::Trigger};
    static constexpr CharacterParameter isSittingRequired{"isSittingRequired", Kind::Bool};
    // The trick pose: the trick's type plus ten times its step.
    static constexpr CharacterParameter trick{"Trick", Kind::Int};
    static constexpr CharacterParameter isFailed{"isFailed", Kind::Bool};
    // Which way a balancing trick leans.
    static constexpr CharacterParameter direction{"Direction", Kind::Int};
    static constexpr CharacterParameter blend{"Blend", Kind::Float};
    // How far the horse's gait has her rocking in the saddle.
    static constexpr CharacterParameter sittingBlend{"SittingBlend", Kind::Float};
    static constexpr CharacterParameter appreciation{"Appreciation", Kind::Trigger};

    static constexpr std::array all{climbToHorse, restartFromSitting, isSittingRequired,
                                    trick,        isFailed,           direction,
                                    blend,        sittingBlend,       appreciation};
};

// Drovan's parameters: the rider getting on, his gait, the hoop's jump, the fall, the bow and
// walking off.
struct HorseParameters {
    using Kind = engine::AnimatorParameterKind;
    static constexpr CharacterParameter climbToHorse{"ClimbToHorse", Kind::Trigger};
    static constexpr CharacterParameter restartFromSitting{"RestartFromSitting", Kind::Trigger};
    // The gait, from a walk to a canter.
    static constexpr CharacterParameter blend{"Blend", Kind::Float};
    static constexpr CharacterParameter isJump{"isJump", Kind::Trigger};
    static constexpr CharacterParameter isFailed{"isFailed", Kind::Bool};
    static constexpr CharacterParameter appreciation{"Appreciation", Kind::Trigger};
    static constexpr CharacterParameter isStartWalking{"isStartWalking", Kind::Bool};

    static constexpr std::array all{climbToHorse, restartFromSitting, blend,         isJump,
                                    isFailed,     appreciation,       isStartWalking};
};

// The gameplay sets these on both characters at once, under one name.
static_assert(RiderParameters::climbToHorse.name == HorseParameters::climbToHorse.name);
static_assert(RiderParameters::restartFromSitting.name == HorseParameters::restartFromSitting.name);
static_assert(RiderParameters::isFailed.name == HorseParameters::isFailed.name);
static_assert(RiderParameters::appreciation.name == HorseParameters::appreciation.name);

}  // namespace Trickfield
