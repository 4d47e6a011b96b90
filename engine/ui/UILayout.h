#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>

namespace engine {

class Canvas;
class Services;
class Scene;
class SceneObject;

// Places every UI object of every drawn canvas on the screen, once per frame, and keeps them in
// drawing order (by canvas, then hierarchy order). Drawing and hit testing both read it, so a tap
// lands on what the player saw. Each rect transform keeps its placement (see
// RectTransform::Placement); objects not reached (hidden ones) keep an old stamp.
//
// A rectangle sits in its parent's by anchors and offsets (canvas units, times the canvas scale),
// moved by its transform's local position and scaled about its pivot by its local scale, which
// also scales everything under it. A rectangle that frames the safe area lays its children out in
// the part of it inside the screen's safe area (see RectTransform::framesSafeArea), and a root
// canvas scales its layout to fit that safe part of the screen. A scroll view's content is moved by
// the view's vertical position, and everything under a scroll view (or a snap scroller) is clipped
// to it.
class UILayout {
public:
    explicit UILayout(Services& services);

    // One drawn canvas: its layer of objects in `objects()`.
    struct Layer {
        const Canvas* canvas = nullptr;
        float scale = 1.0f;  // pixels per canvas unit
    };
    struct Entry {
        SceneObject* object = nullptr;
        std::size_t layer = 0;  // index into layers()
    };

    // Lays the scene out on a screen of this size; the safe area is the one the engine's input
    // reports, kept inside the screen.
    void Compute(Scene& scene, const glm::vec2& screenSize);

    // Sorted by the order they are drawn in: sorting order, then hierarchy order.
    const std::vector<Layer>& layers() const { return layers_; }
    // Every placed object in hierarchy order; a layer's objects are those naming it.
    const std::vector<Entry>& objects() const { return objects_; }
    const glm::vec2& screenSize() const { return screenSize_; }
    // The safe part of the screen in pixels (origin bottom-left) in the last layout.
    const glm::vec2& safeMin() const { return safeMin_; }
    const glm::vec2& safeMax() const { return safeMax_; }
    std::uint64_t stamp() const { return stamp_; }

private:
    struct Frame;  // the map from layout space to the screen, and the clip
    void Place(SceneObject& object, const Frame& parent, std::size_t layer, float canvasScale);
    void SortLayers();

    void FitSafeArea(Frame& frame) const;

    Services& services_;
    std::vector<Layer> layers_;
    std::vector<Entry> objects_;
    std::vector<std::size_t> remap_;
    glm::vec2 screenSize_{0.0f};
    glm::vec2 safeMin_{0.0f};
    glm::vec2 safeMax_{0.0f};
    std::uint64_t stamp_ = 0;
};

}  // namespace engine
