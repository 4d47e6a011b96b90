#pragma once

#include <memory>

#include "engine/core/Color.h"
#include "engine/render/DrawList.h"
#include "engine/render/Mesh.h"
#include "engine/scene/Component.h"

namespace engine {

// Draws a mesh at its object's place in the world, with the lit material (or flat, for lamps
// and fire) and a tint.
class MeshRenderer : public Component {
public:
    std::shared_ptr<const Mesh> mesh;
    DrawMaterial material;
    Color tint = Color::White();

protected:
    void Awake() override;
    void OnDestroy() override;
};

}  // namespace engine
