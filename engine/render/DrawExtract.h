#pragma once

#include <vector>

#include "engine/render/DrawList.h"

namespace engine {

class Camera;
class Scene;
class UILayout;

// Turns the scene into the frame's draw list: the cameras that are on (by depth; views hidden
// behind a later full-screen clear are left out), the world's meshes, particles and trails, and
// the drawn canvases in the layout's order with their pictures and text. Reads components, so
// the backend never has to; allocates nothing once the list has grown to the scene's size.
class DrawExtract {
public:
    void Run(Scene& scene, const UILayout& layout, DrawList& list);

private:
    void ExtractWorld(Scene& scene, DrawList& list);
    void ExtractCanvases(const UILayout& layout, DrawList& list);

    std::vector<const Camera*> cameras_;  // the drawn views' cameras, in drawing order
};

}  // namespace engine
