/*
 * Sets up the effects that lie over the screens. The transition gets its own camera with a
 * particle burst as its child, and an EffectView that is given both. Named effects come from the
 * assets' library, with a plain ParticleEffect added where the library returns none.
 */
#include "game/world/ScreenEffects.h"

#include "engine/fx/ParticleEffect.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"
#include "game/world/EffectView.h"
#include "game/world/Pulse.h"
#include "game/world/WorldAssets.h"

namespace Trickfield {

namespace {
// Far below the ring, where the ring camera never looks and this camera sees nothing else.
constexpr glm::vec3 kOverlayAt{0.0f, -200.0f, 0.0f};
// Places the burst and also sets the far plane at twice this, 12, so the burst sits well inside
// the clip range.
constexpr float kBurstDistance = 6.0f;
}  // namespace

engine::ParticleEffect& BuildScreenTransition(engine::Scene& scene, WorldAssets& assets) {
    engine::SceneObject& view = scene.CreateObject("screenTransitionView");
    view.transform().localPosition = kOverlayAt;
    auto& camera = view.AddComponent<engine::Camera>();
    // Without clearing, what earlier views drew stays visible behind the burst.
    camera.clears = false;
    camera.depth = 10;  // after every other view, over the screens
    camera.nearClip = 0.5f;
    camera.farClip = 2.0f * kBurstDistance;
    camera.SetEnabled(false);

    engine::SceneObject& burst = scene.CreateObject("screenTranstion", &view.transform());
    // The burst is a child of the view, so this offset is in the camera's frame and follows if the
    // view is moved.
    burst.transform().localPosition = {0.0f, 0.0f, kBurstDistance};
    engine::ParticleEffect* effect = assets.effects().Apply("screenTranstion", burst);
    // The function returns a reference, so an effect must exist; this fallback plays once rather
    // than looping.
    if (effect == nullptr) {
        effect = &burst.AddComponent<engine::ParticleEffect>();
        effect->settings.loop = false;
    }
    auto& switcher = view.AddComponent<EffectView>();
    switcher.camera = &camera;
    switcher.effect = effect;
    return *effect;
}

void DressSwipeTrail(engine::SceneObject& trail, WorldAssets& assets) {
    // A component the trail already carries is kept, so the fallback doesn't add a second one.
    if (assets.effects().Apply("swipeTrail", trail) == nullptr &&
        trail.GetComponent<engine::ParticleEffect>() == nullptr) {
        trail.AddComponent<engine::ParticleEffect>();
    }
}

void DressGlow(engine::Image& glow) {
    glow.color = {1.0f, 0.82f, 0.35f, 0.6f};
    glow.cornerRadius = 100.0f;
    // Each call adds another Pulse, so dress an image once.
    auto& pulse = glow.gameObject().AddComponent<Pulse>();
    pulse.image = &glow;
    pulse.period = 1.4f;
    pulse.smallest = 0.96f;
    pulse.largest = 1.1f;
    pulse.faintest = 0.25f;
    pulse.brightest = 0.7f;
}

}  // namespace Trickfield
