#pragma once

namespace engine {
class Image;
class ParticleEffect;
class Scene;
class SceneObject;
}  // namespace engine

namespace Trickfield {

class WorldAssets;

// The effects drawn over the screens rather than in the ring.

// The sparkle that plays when a screen or popup is shown: a burst in front of a camera of its
// own, drawn over every screen and switched on only while the burst lasts.
engine::ParticleEffect& BuildScreenTransition(engine::Scene& scene, WorldAssets& assets);
// The trail under the finger while a gesture is awaited: a ribbon with sparkles.
void DressSwipeTrail(engine::SceneObject& trail, WorldAssets& assets);
// The perform button's glow: a warm halo that breathes.
void DressGlow(engine::Image& glow);

}  // namespace Trickfield
