/*
 * Looks things up in a loaded animator graph: names become positions in the graph's vectors, and a
 * state's position becomes its clip length. The four Find methods share one linear search and
 * differ only in the vector they walk and how they get a name from its element, so each costs a
 * full scan when nothing matches.
 */
#include "engine/anim/AnimatorGraph.h"

#include <algorithm>

namespace engine {

namespace {
// The match is exact, and of two elements with the same name the first wins. An empty list gives
// nullopt.
template <typename List, typename Name>
std::optional<std::size_t> IndexOf(const List& list, std::string_view wanted, Name name) {
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (name(list[i]) == wanted) {
            return i;
        }
    }
    return std::nullopt;
}
}  // namespace

std::string_view AnimatorParameterKindName(AnimatorParameterKind kind) {
    switch (kind) {
        case AnimatorParameterKind::Trigger:
            return "trigger";
        case AnimatorParameterKind::Bool:
            return "bool";
        case AnimatorParameterKind::Int:
            return "int";
        case AnimatorParameterKind::Float:
            return "float";
    }
    return "?";
}

bool AnimatorState::HasTag(std::string_view tag) const {
    return std::find(tags.begin(), tags.end(), tag) != tags.end();
}

std::optional<std::size_t> AnimatorGraph::FindState(std::string_view state) const {
    return IndexOf(states, state,
                   [](const AnimatorState& s) -> const std::string& { return s.name; });
}

std::optional<std::size_t> AnimatorGraph::FindParameter(std::string_view parameter) const {
    return IndexOf(parameters, parameter,
                   [](const AnimatorParameter& p) -> const std::string& { return p.name; });
}

std::optional<std::size_t> AnimatorGraph::FindClip(std::string_view clip) const {
    return IndexOf(clips, clip, [](const PoseClip& c) -> const std::string& { return c.name(); });
}

std::optional<std::size_t> AnimatorGraph::FindJoint(std::string_view joint) const {
    return IndexOf(joints, joint, [](const std::string& j) -> const std::string& { return j; });
}

float AnimatorGraph::StateDuration(std::size_t state) const {
    // A state out of range gives 0, but the state's clip index is used unchecked, so it must be
    // valid. The state's speed is not applied.
    return state < states.size() ? clips[states[state].clip].duration : 0.0f;
}

}  // namespace engine
