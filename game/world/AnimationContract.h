#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimatorGraph.h"

namespace Trickfield {

class Trick;

// The two characters whose animation graphs the gameplay drives.
enum class Character { Rider, Horse };

std::string_view CharacterName(Character character);

// A parameter the gameplay sets on a character's animation controller.
struct ContractParameter {
    std::string name;
    engine::AnimatorParameterKind kind = engine::AnimatorParameterKind::Trigger;
};

// A value the catalogue makes the gameplay give a character: an int ("Trick" = type + 10 x step)
// or a trigger (a one-shot trick's own name, the hoop's jump and its "Fail"), with the trick and
// step it comes from.
struct ProducedValue {
    std::string parameter;
    std::optional<int> value;  // set for an int, empty for a trigger
    std::string source;        // e.g. "\"Arabesque\" (Arabesque), step 2"
};

// What the gameplay sets on the characters' animation controllers, the contract between the
// flows and the authored graphs: the parameters it always sets, and the values each trick of a
// catalogue makes it set.
class AnimationContract {
public:
    static std::vector<ContractParameter> Parameters(Character character);
    static std::vector<ProducedValue> Produced(Character character,
                                               const std::vector<Trick>& catalogue);
};

}  // namespace Trickfield
