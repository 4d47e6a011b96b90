/*
 * Runs a state graph over a rig: each Advance moves the clock, takes at most one transition,
 * samples the state's clips, lays the layers on top and writes the result to the joints. Use has
 * to come first, since it binds the joints and sizes the buffers that the later steps index
 * without checks. The state's own pose stays in pose_, and the layered one in shown_, so that
 * fades start from the former and layers do not build up from frame to frame. Parameters come from
 * the controller, whose LateUpdate calls Advance.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "engine/anim/AnimationController.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace engine {

namespace {
// A fade that starts and ends gently.
float Ease(float t) {
    return t * t * (3.0f - 2.0f * t);
}
}  // namespace

void Animator::Awake() {
    controller_ = GetComponent<AnimationController>();
    if (controller_ == nullptr) {
        log().Error("Animator on \"" + gameObject().name() +
                    "\" has no animation controller beside it, so nothing drives it");
        return;
    }
    controller_->SetAnimator(this);
}

// The controller holds a raw pointer to this animator, so it is cleared here unless the controller
// has already been destroyed.
void Animator::OnDestroy() {
    if (controller_ != nullptr && !controller_->destroyed()) {
        controller_->SetAnimator(nullptr);
    }
    controller_ = nullptr;
}

void Animator::Use(std::shared_ptr<const AnimatorGraph> graph) {
    graph_ = std::move(graph);
    // Use may run before Awake, and the defaults and the first pose below already need the
    // controller. Registering with it is left to Awake.
    if (controller_ == nullptr) {
        controller_ = GetComponent<AnimationController>();
    }
    Bind();
    // Defaults go in before Play, because sampling the entry state may read a blend parameter.
    ApplyDefaults();
    if (graph_ != nullptr) {
        Play(graph_->states[graph_->entry].name);
    }
}

// Records the joints' present local transforms as the rest pose that ApplyPose builds on, so the
// rig should be in its rest pose when this runs.
void Animator::Bind() {
    joints_.clear();
    restPosition_.clear();
    restRotation_.clear();
    if (graph_ == nullptr) {
        return;
    }
    std::string missing;
    for (const std::string& name : graph_->joints) {
        SceneObject* joint = gameObject().FindDescendant(name);
        // A missing joint still takes a slot, as a null with a neutral rest pose, so that index j
        // means the same joint in the graph, the poses and these lists.
        joints_.push_back(joint != nullptr ? &joint->transform() : nullptr);
        restPosition_.push_back(joint != nullptr ? joint->transform().localPosition
                                                 : glm::vec3(0.0f));
        restRotation_.push_back(joint != nullptr ? joint->transform().localRotation
                                                 : glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        if (joint == nullptr) {
            missing += (missing.empty() ? "" : ", ") + name;
        }
    }
    if (!missing.empty()) {
        log().Warning("Animator on \"" + gameObject().name() + "\" (" + graph_->name +
                      "): the rig has no joints named " + missing);
    }
    // Every pose buffer gets one entry per graph joint; the copies in Enter and ApplyLayers rely
    // on these equal lengths.
    const std::size_t count = graph_->joints.size();
    pose_.assign(count, JointPose{});
    shown_.assign(count, JointPose{});
    fromPose_.assign(count, JointPose{});
    layerWeights_.assign(graph_->layers.size(), 0.0f);
    first_.assign(count, JointPose{});
    second_.assign(count, JointPose{});
}

void Animator::ApplyDefaults() {
    if (graph_ == nullptr || controller_ == nullptr) {
        return;
    }
    for (const AnimatorParameter& parameter : graph_->parameters) {
        // A value set before the graph was bound wins over the graph's default.
        if (!parameter.hasDefault || controller_->HasParameter(parameter.name)) {
            continue;
        }
        switch (parameter.kind) {
            case AnimatorParameterKind::Bool:
                controller_->SetBool(parameter.name, parameter.defaultValue != 0.0f);
                break;
            case AnimatorParameterKind::Int:
                // Rounding keeps a default stored as 2.9999 from being cut down to 2.
                controller_->SetInteger(parameter.name,
                                        static_cast<int>(std::lround(parameter.defaultValue)));
                break;
            case AnimatorParameterKind::Float:
                controller_->SetFloat(parameter.name, parameter.defaultValue);
                break;
            case AnimatorParameterKind::Trigger:
                break;
        }
    }
}

void Animator::OnEnable() {
    // A character shown again starts afresh, as it was authored to begin.
    if (graph_ != nullptr) {
        Play(graph_->states[graph_->entry].name);
    }
}

// The view points into the graph's own string, so it must not outlive the graph.
std::string_view Animator::currentStateName() const {
    const AnimatorState* state = currentState();
    return state != nullptr ? std::string_view(state->name) : std::string_view();
}

const AnimatorState* Animator::currentState() const {
    return graph_ != nullptr ? &graph_->states[state_] : nullptr;
}

// Null covers three cases: no graph, a name the graph lacks, and a joint the rig lacks.
Transform* Animator::Joint(std::string_view name) const {
    if (graph_ == nullptr) {
        return nullptr;
    }
    const auto index = graph_->FindJoint(name);
    return index ? joints_[*index] : nullptr;
}

bool Animator::Play(std::string_view state, float time) {
    if (graph_ == nullptr) {
        return false;
    }
    const auto index = graph_->FindState(state);
    if (!index) {
        return false;
    }
    // With a fade of zero isFading is false, so SampleState writes straight to pose_. No
    // transition is looked at here, so the requested state is the one shown.
    Enter(*index, 0.0f);
    // Step scales the time by the state's speed: 2 seconds at speed 0.5 land 1 second into the
    // animation.
    Step(time);
    SampleState();
    // Put in a state at once, the layers are at once as that state has them.
    for (std::size_t l = 0; l < graph_->layers.size(); ++l) {
        layerWeights_[l] = 0.0f;
        for (const std::string& tag : graph_->layers[l].tags) {
            layerWeights_[l] = graph_->states[state_].HasTag(tag) ? 1.0f : layerWeights_[l];
        }
    }
    // Zero seconds leaves the weights just set as they are, for layers that have a fade time.
    ApplyLayers(0.0f);
    ApplyPose();
    return true;
}

void Animator::Enter(std::size_t state, float fade) {
    // The fade starts from pose_, without the layers, since ApplyLayers adds them again each frame
    // and they would otherwise count twice. If a fade is interrupted, pose_ holds the half-mixed
    // pose, so the new fade carries on from there without a jump.
    std::copy(pose_.begin(), pose_.end(), fromPose_.begin());
    state_ = state;
    time_ = 0.0f;
    phase_ = 0.0f;
    fade_ = std::max(fade, 0.0f);
    fadeTime_ = 0.0f;
}

// Reads the controller without a null check; TakeTransition returns early when there is none.
// Triggers and bools are settled in the first switch, and the numeric tests share the value read
// after it.
bool Animator::Holds(const AnimatorCondition& condition) const {
    const AnimatorParameter& parameter = graph_->parameters[condition.parameter];
    using Test = AnimatorCondition::Test;
    switch (condition.test) {
        case Test::Set:
            return controller_->IsTriggerSet(parameter.name);
        case Test::IsTrue:
            return controller_->GetBool(parameter.name);
        case Test::IsFalse:
            return !controller_->GetBool(parameter.name);
        default:
            break;
    }
    const float value = parameter.kind == AnimatorParameterKind::Int
                            ? static_cast<float>(controller_->GetInteger(parameter.name))
                            : controller_->GetFloat(parameter.name);
    switch (condition.test) {
        case Test::Equal:
            return value == condition.value;
        case Test::NotEqual:
            return value != condition.value;
        case Test::Greater:
            return value > condition.value;
        case Test::Less:
            return value < condition.value;
        default:
            return false;
    }
}

bool Animator::Allows(const AnimatorTransition& transition) const {
    const float length = graph_->StateDuration(state_);
    const float after = transition.afterClipEnd ? length : transition.after;
    const float before = transition.beforeClipEnd ? length : transition.before;
    // The window includes its start but not its end: with after 0.2 and before 0.5, a time of 0.2
    // passes and 0.5 does not.
    if (time_ < after || time_ >= before) {
        return false;
    }
    for (const AnimatorCondition& condition : transition.conditions) {
        if (!Holds(condition)) {
            return false;
        }
    }
    return true;
}

void Animator::TakeTransition() {
    if (controller_ == nullptr) {
        return;
    }
    // The first transition that is allowed wins, so their order in the state is their priority.
    // Triggers of transitions passed over stay set.
    for (const std::size_t index : graph_->states[state_].transitions) {
        const AnimatorTransition& transition = graph_->transitions[index];
        if (!Allows(transition)) {
            continue;
        }
        // A trigger is used up by the transition it fires.
        for (const AnimatorCondition& condition : transition.conditions) {
            if (condition.test == AnimatorCondition::Test::Set) {
                controller_->ResetTrigger(graph_->parameters[condition.parameter].name);
            }
        }
        Enter(transition.to, transition.fade);
        return;
    }
}

float Animator::BlendWeight(const AnimatorState& state) const {
    if (controller_ == nullptr) {
        return 0.0f;
    }
    const float value = controller_->GetFloat(graph_->parameters[state.blendParameter].name);
    // A range from 2 to 6 with a value of 3 gives 0.25, and a range that runs downward works too.
    // If both ends are equal the division is not finite, and the first clip is used alone.
    const float w = (value - state.blendFrom) / (state.blendTo - state.blendFrom);
    return std::isfinite(w) ? std::clamp(w, 0.0f, 1.0f) : 0.0f;
}

void Animator::Step(float seconds) {
    const AnimatorState& state = graph_->states[state_];
    const float advance = seconds * state.speed;
    time_ += advance;
    // The fade runs on unscaled seconds, so a slow or fast state does not stretch or shorten its
    // cross-fade.
    fadeTime_ += seconds;
    if (state.IsBlend()) {
        const float w = BlendWeight(state);
        // The cycle length is mixed by the same weight as the poses. Clips of 1.0 s and 0.6 s at
        // weight 0.5 give 0.8 s, so an advance of 0.2 s moves the phase by 0.25.
        const float length = graph_->clips[state.clip].duration * (1.0f - w) +
                             graph_->clips[state.blendClip].duration * w;
        phase_ += length > 0.0f ? advance / length : 0.0f;
        if (phase_ >= 1.0f) {
            // The first clip alone decides whether the blend loops: 1.1 wraps to 0.1, otherwise
            // the phase holds at the end.
            phase_ = graph_->clips[state.clip].loop ? phase_ - std::floor(phase_) : 1.0f;
        }
    }
}

void Animator::SampleState() {
    const AnimatorState& state = graph_->states[state_];
    const PoseClip& clip = graph_->clips[state.clip];
    // During a fade the new state goes to scratch, because pose_ is to receive the mix with
    // fromPose_.
    std::vector<JointPose>& target = isFading() ? first_ : pose_;
    if (!state.IsBlend()) {
        clip.Sample(time_, target);
    } else {
        const PoseClip& other = graph_->clips[state.blendClip];
        const float w = BlendWeight(state);
        // Both clips are read at the same fraction of their own length, which keeps their cycles
        // in step while the weight changes.
        clip.Sample(phase_ * clip.duration, first_);
        other.Sample(phase_ * other.duration, second_);
        // When fading, target is first_ itself, so MixPoses has to accept its first input as its
        // output; ApplyLayers relies on this as well.
        MixPoses(first_, second_, w, target);
    }
    if (isFading()) {
        // With fadeTime_ at zero or more, isFading implies that fade_ is above zero, so the
        // division has a proper divisor. In the frame of the transition the weight is 0 and the
        // old pose still shows.
        MixPoses(fromPose_, first_, Ease(std::clamp(fadeTime_ / fade_, 0.0f, 1.0f)), pose_);
    }
}

void Animator::ApplyLayers(float seconds) {
    std::copy(pose_.begin(), pose_.end(), shown_.begin());
    const AnimatorState& state = graph_->states[state_];
    for (std::size_t l = 0; l < graph_->layers.size(); ++l) {
        const AnimatorLayer& layer = graph_->layers[l];
        bool on = false;
        for (const std::string& tag : layer.tags) {
            on = on || state.HasTag(tag);
        }
        float& weight = layerWeights_[l];
        // A fade of 0.25 s and a frame of 0.05 s change the weight by 0.2; a layer without a fade
        // switches at once. A layer whose tag has gone keeps contributing until its weight reaches
        // zero.
        const float step = layer.fade > 0.0f ? seconds / layer.fade : 1.0f;
        weight = on ? std::min(1.0f, weight + step) : std::max(0.0f, weight - step);
        if (weight <= 0.0f || controller_ == nullptr) {
            continue;
        }
        const float value = controller_->GetFloat(graph_->parameters[layer.parameter].name);
        // A value that is not finite falls back to the midpoint between the two poses.
        const float w =
            std::isfinite(value)
                ? std::clamp((value - layer.blendFrom) / (layer.blendTo - layer.blendFrom), 0.0f,
                             1.0f)
                : 0.5f;
        // Each layer clip serves as a single pose, taken at time zero. The scratch buffers are
        // free again, as SampleState has finished with them.
        graph_->clips[layer.firstClip].Sample(0.0f, first_);
        graph_->clips[layer.secondClip].Sample(0.0f, second_);
        MixPoses(first_, second_, w, first_);
        const float eased = Ease(weight);
        for (std::size_t j = 0; j < shown_.size(); ++j) {
            // The layer turns the joint in its parent's frame, so a lean goes the same way
            // whatever the state's pose has done to the joint.
            const JointPose over = Mix(JointPose{}, first_[j], eased);
            shown_[j].turn = over.turn * shown_[j].turn;
            shown_[j].offset += over.offset;
        }
    }
}

void Animator::ApplyPose() {
    for (std::size_t j = 0; j < joints_.size(); ++j) {
        Transform* joint = joints_[j];
        if (joint == nullptr) {
            continue;
        }
        // Poses are relative to the rest pose and written from it anew each time, so no error
        // builds up over frames.
        joint->localPosition = restPosition_[j] + shown_[j].offset;
        joint->localRotation = restRotation_[j] * shown_[j].turn;
    }
}

void Animator::Advance(float seconds) {
    // A NaN would stay in the clocks for good, so it is turned away here. Zero is let through, and
    // transitions are then still checked.
    if (graph_ == nullptr || !std::isfinite(seconds) || seconds < 0.0f) {
        return;
    }
    // Time moves before the transitions are tested, so their windows see this frame's time.
    // Sampling comes after, so a state just entered is sampled from its start in the same frame.
    Step(seconds);
    TakeTransition();
    SampleState();
    ApplyLayers(seconds);
    ApplyPose();
}

}  // namespace engine
