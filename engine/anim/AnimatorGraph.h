#pragma once

#include <cstddef>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/PoseClip.h"

namespace engine {

// The kinds of parameter an animation controller holds.
enum class AnimatorParameterKind { Trigger, Bool, Int, Float };

std::string_view AnimatorParameterKindName(AnimatorParameterKind kind);

// A parameter a graph reads, with the value it starts from when the controller holds none yet.
struct AnimatorParameter {
    std::string name;
    AnimatorParameterKind kind = AnimatorParameterKind::Trigger;
    bool hasDefault = false;
    float defaultValue = 0.0f;  // bools as 0 or 1
};

// One test of a transition: a trigger set, a bool true or false, an int or float compared with a
// value.
struct AnimatorCondition {
    enum class Test { Set, IsTrue, IsFalse, Equal, NotEqual, Greater, Less };
    std::size_t parameter = 0;  // into AnimatorGraph::parameters
    Test test = Test::Set;
    float value = 0.0f;
};

// A state plays one clip, or blends two clips along a float parameter: at `blendFrom` or below
// the first, at `blendTo` or above the second, in between a mix; the two clips then run in step,
// at a pace between their two durations (a walk turning into a gallop keeps its footfalls).
struct AnimatorState {
    static constexpr std::size_t kNone = std::numeric_limits<std::size_t>::max();

    std::string name;
    std::vector<std::string> tags;
    std::size_t clip = 0;
    std::size_t blendClip = kNone;
    std::size_t blendParameter = 0;
    float blendFrom = 0.0f;
    float blendTo = 1.0f;
    float speed = 1.0f;
    // The transitions that may leave this state, into AnimatorGraph::transitions, in the order
    // they are tried.
    std::vector<std::size_t> transitions;

    bool IsBlend() const { return blendClip != kNone; }
    bool HasTag(std::string_view tag) const;
};

// A way from one state to another: taken when every condition holds and the time spent in the
// current state lies within [after, before); the pose cross-fades over `fade` seconds.
struct AnimatorTransition {
    std::string from;  // as authored, for messages
    std::size_t to = 0;
    std::vector<AnimatorCondition> conditions;
    float fade = 0.25f;
    float after = 0.0f;
    bool afterClipEnd = false;  // `after` is the length of the state's clip
    float before = std::numeric_limits<float>::infinity();
    bool beforeClipEnd = false;  // `before` is the length of the state's clip
};

// A pose laid over whatever a state plays, while the current state has one of the layer's tags:
// a blend of two clips along a float (a lean to either side), each joint turned by the layer in
// its parent's frame before the state's turn, and moved by the layer's offset as well as the
// state's. It fades in and out over `fade`; the clips are read at their start.
struct AnimatorLayer {
    std::size_t parameter = 0;
    std::size_t firstClip = 0;
    std::size_t secondClip = 0;
    float blendFrom = -1.0f;
    float blendTo = 1.0f;
    std::vector<std::string> tags;
    float fade = 0.3f;
};

// A character's authored animation: the joints it moves, the parameters it reads, its clips,
// states, transitions and layers, and the state it starts in. Shared, read-only, by every animator
// that plays it.
struct AnimatorGraph {
    std::string name;
    std::vector<std::string> joints;
    std::vector<AnimatorParameter> parameters;
    std::vector<PoseClip> clips;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions;
    std::vector<AnimatorLayer> layers;
    std::size_t entry = 0;

    std::optional<std::size_t> FindState(std::string_view state) const;
    std::optional<std::size_t> FindParameter(std::string_view parameter) const;
    std::optional<std::size_t> FindClip(std::string_view clip) const;
    std::optional<std::size_t> FindJoint(std::string_view joint) const;
    // How long the state's clip runs (the first clip of a blend).
    float StateDuration(std::size_t state) const;
};

}  // namespace engine
