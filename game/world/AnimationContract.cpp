#include "game/world/AnimationContract.h"

#include <string>

#include "game/core/AllEnums.h"
#include "game/core/Trick.h"
#include "game/world/CharacterParameters.h"

namespace Trickfield {

namespace {

std::string Source(const Trick& trick, std::size_t step) {
    return "\"" + trick.name + "\" (" + std::string(ToString(trick.trickType)) + "), step " +
           std::to_string(step + 1);
}

}  // namespace

std::string_view CharacterName(Character character) {
    return character == Character::Rider ? "rider" : "horse";
}

std::vector<ContractParameter> AnimationContract::Parameters(Character character) {
    std::vector<ContractParameter> parameters;
    const auto add = [&parameters](const auto& table) {
        for (const CharacterParameter& parameter : table) {
            parameters.push_back({std::string(parameter.name), parameter.kind});
        }
    };
    if (character == Character::Rider) {
        add(RiderParameters::all);
    } else {
        add(HorseParameters::all);
    }
    return parameters;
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
                if (character == Character::Rider) {
                    produced.push_back({name, std::nullopt, Source(trick, step)});
                }
                produced.push_back({name + "Fail", std::nullopt, Source(trick, step)});
            }
            continue;
        }
        if (character != Character::Rider) {
            continue;
        }
        for (std::size_t step = 0; step < steps; ++step) {
            if (trick.isOneShotAnimation) {
                produced.push_back({name, std::nullopt, Source(trick, step)});
            } else {
                produced.push_back({std::string(RiderParameters::trick.name),
                                    static_cast<int>(trick.trickType) + 10 * static_cast<int>(step),
                                    Source(trick, step)});
            }
        }
    }
    return produced;
}

}  // namespace Trickfield
