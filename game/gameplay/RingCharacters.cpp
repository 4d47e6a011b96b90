/*
 * Passes a run's orders on to the rider, the horse and the horse's trails through the scene
 * references in the handles. Each method tests the pointers it needs at the moment of the call and
 * keeps no state of its own, so a reference set later takes effect at the next call. Parameter
 * names and triggers go to the animators unchanged.
 */
#include "game/gameplay/RingCharacters.h"

#include "engine/anim/AnimationController.h"
#include "engine/fx/ParticleEffect.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/world/CharacterParameters.h"

namespace Trickfield {

namespace {

void ShowCharacter(engine::Transform* transform, bool shown) {
    if (transform != nullptr) {
        transform->gameObject().SetActive(shown);
    }
}

void StopTrail(engine::ParticleEffect* trail) {
    if (trail != nullptr) {
        trail->Stop();
    }
}

}  // namespace

void RingCharacters::Show(bool shown) {
    ShowCharacter(handles_.horse, shown);
    ShowCharacter(handles_.rider, shown);
}

// Needs both the rider and the saddle; with either missing, the rider keeps her present parent.
void RingCharacters::AttachRiderToHorse() {
    if (handles_.rider != nullptr && handles_.saddle != nullptr) {
        handles_.rider->SetParent(handles_.saddle, true);
    }
}

void RingCharacters::DetachRider() {
    engine::Transform* rider = handles_.rider;
    if (rider == nullptr) {
        return;
    }
    // Leaves the saddle before the move below, so the horse no longer carries her once she is
    // placed. Without a ground spot she is still detached, but no new position is set.
    rider->SetParent(nullptr, true);
    if (handles_.groundSpot != nullptr) {
        rider->SetPosition(handles_.groundSpot->position());
    }
}

void RingCharacters::SetRiderTrick(int value) {
    if (handles_.riderAnimator != nullptr) {
        handles_.riderAnimator->SetInteger(RiderParameters::trick.name, value);
    }
}

void RingCharacters::SetRiderSitting(bool sitting) {
    if (handles_.riderAnimator != nullptr) {
        handles_.riderAnimator->SetBool(RiderParameters::isSittingRequired.name, sitting);
    }
}

void RingCharacters::FireRider(std::string_view trigger) {
    if (handles_.riderAnimator != nullptr) {
        handles_.riderAnimator->SetTrigger(trigger);
    }
}

// The two animators are tested separately, so a missing rider does not keep the horse from getting
// the value.
void RingCharacters::SetBoth(std::string_view boolName, bool value) {
    if (handles_.riderAnimator != nullptr) {
        handles_.riderAnimator->SetBool(boolName, value);
    }
    if (handles_.horseAnimator != nullptr) {
        handles_.horseAnimator->SetBool(boolName, value);
    }
}

void RingCharacters::FireBoth(std::string_view trigger) {
    if (handles_.riderAnimator != nullptr) {
        handles_.riderAnimator->SetTrigger(trigger);
    }
    if (handles_.horseAnimator != nullptr) {
        handles_.horseAnimator->SetTrigger(trigger);
    }
}

void RingCharacters::StartTrotTrail() {
    if (handles_.trotTrail != nullptr) {
        handles_.trotTrail->Play();
    }
}

// Stops the run trail as well, though only the trot trail is started from this class.
void RingCharacters::StopTrails() {
    StopTrail(handles_.trotTrail);
    StopTrail(handles_.runTrail);
}

}  // namespace Trickfield
