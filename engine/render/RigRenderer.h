#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "engine/core/Color.h"
#include "engine/render/DrawList.h"
#include "engine/render/Mesh.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {

class SceneObject;

// Draws a jointed model (a character, a prop) in one go: one mesh whose vertices each name the
// part they move with, and for each part the scene object that carries it. Every part follows
// its object's place in the world and is left out while that object is off.
class RigRenderer : public Component {
public:
    // As many parts as one draw call can carry; a bigger model takes several renderers.
    static constexpr std::size_t kMaxParts = RigInstance::kMaxParts;

    struct Part {
        Ref<SceneObject> object;
        DrawMaterial material;
        Color tint = Color::White();
    };

    std::shared_ptr<const Mesh> mesh;
    std::vector<Part> parts;

protected:
    void Awake() override;
    void OnDestroy() override;
};

}  // namespace engine
