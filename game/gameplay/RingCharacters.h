#pragma once

#include <string_view>

namespace engine {
class AnimationController;
class ParticleEffect;
class Transform;
}  // namespace engine

namespace Trickfield {

// Ombry and Drovan as a run works them: shown or hidden, the rider on the horse's back or on the
// ground beside it, the animators' parameters set on one or both, and the horse's dust trails.
//
// It holds references to the ring's scene references, not copies of them: the builder (and the
// tests' own rings) set those after the ring is made, and the characters always use the current
// ones. Any of them may be missing; what needs a missing one is passed over.
class RingCharacters {
public:
    struct Handles {
        engine::Transform*& rider;
        engine::Transform*& horse;
        engine::Transform*& saddle;      // where the rider sits on the horse
        engine::Transform*& groundSpot;  // where she stands when she gets off
        engine::AnimationController*& riderAnimator;
        engine::AnimationController*& horseAnimator;
        engine::ParticleEffect*& trotTrail;
        engine::ParticleEffect*& runTrail;
    };

    explicit RingCharacters(Handles handles) : handles_(handles) {}

    // The rider's animator, or null when the ring has none.
    engine::AnimationController* rider() const { return handles_.riderAnimator; }
    engine::AnimationController* horse() const { return handles_.horseAnimator; }

    void Show(bool shown);
    void AttachRiderToHorse();
    // Off the horse, standing on the ground spot when the ring has one.
    void DetachRider();

    void SetRiderTrick(int value);
    void SetRiderSitting(bool sitting);
    void FireRider(std::string_view trigger);
    void SetBoth(std::string_view boolName, bool value);
    void FireBoth(std::string_view trigger);

    void StartTrotTrail();
    void StopTrails();

private:
    Handles handles_;
};

}  // namespace Trickfield
