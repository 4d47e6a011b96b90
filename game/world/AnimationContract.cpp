/*
 * Lists what the gameplay sets on each character's animation controller. Parameters gives a fixed
 * list of names and kinds, while Produced walks a trick catalogue and emits an entry for each
 * value or trigger its steps cause. AnimationLint::Check holds both against a graph, so a change
 * in what the gameplay sets has to be repeated here.
 */
#include "game/world/AnimationContract.h"

#include <string>

#include "game/core/AllEnums.h"
#include "game/core/Trick.h"

namespace Trickfield {

namespace {

using Kind = engine::AnimatorParameterKind;

std::string Source(const Trick& trick, std::size_t step) {
    // Steps are counted from 0 in the code and from 1 in the text, so index 1 reads "step 2".
    return "\"" + trick.name + "\" (" + std::string(ToString(trick.trickType)) + "), step " +
           std::to_string(step + 1);
}

}  // namespace

std::string_view CharacterName(Character character) {
    return character == Character::Rider ? "rider" : "horse";
}

std::vector<ContractParameter> AnimationContract::Parameters(Character character) {
    // AnimationLint compares these names exactly, including upper and lower case.
    if (character == Character::Rider) {
        return {{"ClimbToHorse", Kind::Trigger},
                {"RestartFromSitting", Kind::Trigger},
                {"isSittingRequired", Kind::Bool},
                {"Trick", Kind::Int},
                {"isFailed", Kind::Bool},
                {"Direction", Kind::Int},
                {"Blend", Kind::Float},
                {"SittingBlend", Kind::Float},
                {"Appreciation", Kind::Trigger}};
    }
    return {{"ClimbToHorse", Kind::Trigger}, {"RestartFromSitting", Kind::Trigger},
            {"Blend", Kind::Float},          {"isJump", Kind::Trigger},
            {"isFailed", Kind::Bool},        {"Appreciation", Kind::Trigger},
            {"isStartWalking", Kind::Bool}};
}

std::vector<ProducedValue> AnimationContract::Produced(Character character,
                                                       const std::vector<Trick>& catalogue) {
    std::vector<ProducedValue> produced;
    for (const Trick& trick : catalogue) {
        const std::string name(ToString(trick.trickType));
        if (name.empty() || trick.trickType == TrickType::none) {
            continue;
        }
        const std::size_t steps = trick.actionAndDuration.size();
        if (trick.trickType == TrickType::Flaming_Hoop) {
            // The hoop pass: the rider's trigger fires at the jump; a missed jump fires the
            // "Fail" trigger on both characters.
            for (std::size_t step = 0; step < steps; ++step) {
                // A hoop trick with two steps yields four entries for the rider and two for the
                // horse.
                if (character == Character::Rider) {
                    produced.push_back({name, std::nullopt, Source(trick, step)});
                }
                produced.push_back({name + "Fail", std::nullopt, Source(trick, step)});
            }
            continue;
        }
        // Outside the hoop, the catalogue produces values for the rider alone.
        if (character != Character::Rider) {
            continue;
        }
        for (std::size_t step = 0; step < steps; ++step) {
            if (trick.isOneShotAnimation) {
                produced.push_back({name, std::nullopt, Source(trick, step)});
            } else {
                // The step counts from 0 here, so a trick type with the number 3 gives 3, 13 and
                // 23 for its first three steps.
                produced.push_back({"Trick",
                                    static_cast<int>(trick.trickType) + 10 * static_cast<int>(step),
                                    Source(trick, step)});
            }
        }
    }
    return produced;
}

}  // namespace Trickfield
