#pragma once

#include <cstddef>
#include <memory>
#include <string_view>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/anim/AnimatorGraph.h"
#include "engine/anim/JointPose.h"
#include "engine/scene/Component.h"

namespace engine {

class AnimationController;
class Transform;

// Plays an animator graph on the rig below its object: it reads the parameters of the
// AnimationController on the same object, moves through the graph's states, and poses the joints
// (scene objects named as the graph's joints) every frame, cross-fading between states. The
// controller drives it at the end of the frame, before it forgets the frame's triggers, so a
// trigger is seen exactly in the frame it was fired. Allocates nothing once it has started.
class Animator : public Component {
public:
    // Binds the graph to the rig (which must be built by now), sets the defaults of parameters
    // the controller does not hold yet, and starts in the graph's entry state.
    void Use(std::shared_ptr<const AnimatorGraph> graph);
    const AnimatorGraph* graph() const { return graph_.get(); }

    std::string_view currentStateName() const;
    const AnimatorState* currentState() const;
    // Seconds of animation time spent in the current state.
    float stateTime() const { return time_; }
    bool isFading() const { return fadeTime_ < fade_; }

    // Goes to the state at once, `time` seconds into it, without a fade, and poses the rig (for
    // pictures and checks). False if there is no such state.
    bool Play(std::string_view state, float time = 0.0f);
    // Moves the graph on by `seconds` of animation time and poses the rig.
    void Advance(float seconds);

    // The rig's joint bound to the graph's joint of that name, or null.
    Transform* Joint(std::string_view name) const;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    void Bind();
    void ApplyDefaults();
    void Enter(std::size_t state, float fade);
    bool Holds(const AnimatorCondition& condition) const;
    bool Allows(const AnimatorTransition& transition) const;
    void TakeTransition();
    void Step(float seconds);
    // How far a blend state is from its first clip toward its second, 0..1.
    float BlendWeight(const AnimatorState& state) const;
    void SampleState();
    // Lays the layers over the state's pose, into what the rig shows.
    void ApplyLayers(float seconds);
    void ApplyPose();

    std::shared_ptr<const AnimatorGraph> graph_;
    AnimationController* controller_ = nullptr;
    std::vector<Transform*> joints_;
    std::vector<glm::vec3> restPosition_;
    std::vector<glm::quat> restRotation_;
    std::vector<JointPose> pose_;      // what the state plays
    std::vector<JointPose> shown_;     // with the layers laid over it: what the rig shows
    std::vector<JointPose> fromPose_;  // what it showed when the current fade began
    std::vector<JointPose> first_;     // scratch: the state's (first) clip
    std::vector<JointPose> second_;    // scratch: a blend's second clip
    std::size_t state_ = 0;
    float time_ = 0.0f;
    float phase_ = 0.0f;  // 0..1 through a blend's cycle
    float fade_ = 0.0f;
    float fadeTime_ = 0.0f;
    std::vector<float> layerWeights_;  // how far each layer has faded in, 0..1
};

}  // namespace engine
