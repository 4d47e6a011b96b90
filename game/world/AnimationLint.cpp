/*
 * Compares an animation graph with the gameplay's contract in both directions and returns the
 * faults as text, an empty list meaning none were found. The first pass takes each value the
 * catalogue produces and looks for a transition that tests it. The second takes each parameter the
 * graph declares and checks that the game sets it, and as the same kind. A fixed contract
 * parameter that the graph lacks is not reported.
 */
#include "game/world/AnimationLint.h"

#include <set>
#include <string>
#include <utility>

#include "game/core/Trick.h"

namespace Trickfield {

namespace {

using engine::AnimatorCondition;
using engine::AnimatorGraph;
using engine::AnimatorParameterKind;

// Whether some transition of the graph is taken on the parameter (with the value, for an int).
bool Leads(const AnimatorGraph& graph, const std::string& parameter, std::optional<int> value) {
    const auto index = graph.FindParameter(parameter);
    if (!index) {
        return false;
    }
    for (const auto& transition : graph.transitions) {
        for (const AnimatorCondition& condition : transition.conditions) {
            // Conditions name their parameter by its index in the graph, hence the lookup by name
            // before the loop.
            if (condition.parameter != *index) {
                continue;
            }
            if (!value) {
                if (condition.test == AnimatorCondition::Test::Set) {
                    return true;
                }
            } else if (condition.test == AnimatorCondition::Test::Equal &&
                       condition.value == static_cast<float>(*value)) {
                return true;
            }
        }
    }
    return false;
}

}  // namespace

std::vector<std::string> AnimationLint::Check(const AnimatorGraph& graph, Character character,
                                              const std::vector<Trick>& catalogue) {
    std::vector<std::string> faults;
    const std::string who(CharacterName(character));
    const std::vector<ProducedValue> produced = AnimationContract::Produced(character, catalogue);

    std::set<std::pair<std::string, std::optional<int>>> reported;
    for (const ProducedValue& item : produced) {
        // The order matters: only a value that leads nowhere is inserted, and a failed insert
        // means it was already reported. A hoop trick with three steps and no transition for its
        // "Fail" trigger gives one line, naming the first step.
        if (Leads(graph, item.parameter, item.value) ||
            !reported.insert({item.parameter, item.value}).second) {
            continue;
        }
        if (item.value) {
            faults.push_back("the catalogue's " + item.source + " sets \"" + item.parameter +
                             "\" to " + std::to_string(*item.value) + ", and the " + who +
                             " graph " + graph.name + " has no state for it");
        } else {
            faults.push_back("the catalogue's " + item.source + " fires the trigger \"" +
                             item.parameter + "\", and no transition of the " + who + " graph " +
                             graph.name + " takes it");
        }
    }

    const std::vector<ContractParameter> set = AnimationContract::Parameters(character);
    for (const auto& parameter : graph.parameters) {
        // Stays empty when neither the fixed list nor the catalogue knows the name, which is the
        // "never sets" fault below.
        std::optional<AnimatorParameterKind> kind;
        for (const ContractParameter& known : set) {
            if (known.name == parameter.name) {
                kind = known.kind;
            }
        }
        for (const ProducedValue& item : produced) {
            if (item.parameter == parameter.name) {
                // The catalogue is consulted after the fixed list, so its kind wins where both
                // have the name.
                kind = item.value ? AnimatorParameterKind::Int : AnimatorParameterKind::Trigger;
            }
        }
        if (!kind) {
            faults.push_back("the " + who + " graph " + graph.name + " reads \"" + parameter.name +
                             "\", which the game never sets");
        } else if (*kind != parameter.kind) {
            // For example, a graph that declares "isFailed" as a trigger is reported here, since
            // the contract lists it as a bool.
            faults.push_back("the " + who + " graph " + graph.name + " reads \"" + parameter.name +
                             "\" as a " +
                             std::string(engine::AnimatorParameterKindName(parameter.kind)) +
                             ", and the game sets it as a " +
                             std::string(engine::AnimatorParameterKindName(*kind)));
        }
    }
    return faults;
}

}  // namespace Trickfield
