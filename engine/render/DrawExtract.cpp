/*
 * Flattens the live scene and its laid-out interface into the draw list of one frame. The world
 * goes first, because it leaves the sorted and trimmed cameras in cameras_, where the canvases
 * then look up the view they belong to. Interface elements and rig parts go into shared arrays,
 * and each canvas or rig records where its run starts and how long it is, so nothing else may be
 * appended in the middle of a run. Many records point into the scene instead of copying it, so
 * those objects must stay alive and unchanged until the list has been used.
 */
#include "engine/render/DrawExtract.h"

#include <cstddef>
#include <utility>

#include "engine/fx/ParticleEffect.h"
#include "engine/fx/TrailRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RigRenderer.h"
#include "engine/render/WorldLight.h"
#include "engine/scene/Camera.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/services/Services.h"
#include "engine/text/FontService.h"
#include "engine/text/GlyphAtlas.h"
#include "engine/text/TextLayout.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UILayout.h"

namespace engine {

namespace {

Color Times(const Color& a, const Color& b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

UIRect PlacedRect(const RectTransform& rect) {
    return {rect.placement.min, rect.placement.max};
}

UIRect ClipRect(const RectTransform& rect) {
    return {rect.placement.clipMin, rect.placement.clipMax};
}

// The comparisons are strict, so rectangles that merely share an edge do not overlap and an
// element just outside its clip is dropped.
bool Overlaps(const UIRect& a, const UIRect& b) {
    return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

// A full image needs no fill, whatever its method; any method other than Radial is drawn as
// Horizontal.
FillMode FillOf(const Image& image) {
    if (image.fillAmount() >= 1.0f) {
        return FillMode::None;
    }
    return image.fillMethod == Image::FillMethod::Radial ? FillMode::Radial : FillMode::Horizontal;
}

// White leaves the image's colour unchanged when multiplied, so objects without a button need no
// special case. Being disabled takes precedence over being pressed.
Color ButtonTint(const SceneObject& object) {
    const auto* button = object.GetComponent<Button>();
    if (button == nullptr) {
        return Color::White();
    }
    if (!button->interactable) {
        return button->disabledTint;
    }
    return button->isPressed ? button->pressedTint : button->normalTint;
}

void AddImage(const SceneObject& object, const Image& image, const RectTransform& rect,
              DrawList& list) {
    // Alpha is multiplied as well: an image at 0.5 under a tint at 0.5 is drawn at 0.25, and a
    // tint with no alpha hides the image altogether.
    const Color color = Times(image.color, ButtonTint(object));
    if (color.a <= 0.0f || image.fillAmount() <= 0.0f ||
        (image.hideWithoutSprite && image.sprite == nullptr)) {
        return;
    }
    UIElement element;
    element.kind = UIElement::Kind::Quad;
    element.rect = PlacedRect(rect);
    element.clip = ClipRect(rect);
    if (element.rect.empty() || !Overlaps(element.rect, element.clip)) {
        return;
    }
    element.color = color;
    element.sprite = image.sprite.get();
    element.fill = FillOf(image);
    element.fillAmount = image.fillAmount();
    element.slice = image.sliceBorder;
    element.sliceScale = rect.placement.scale.x;
    // The radius is a single number, so only the horizontal scale applies: 8 at scale 1.5 becomes
    // 12.
    element.cornerRadius = image.cornerRadius * rect.placement.scale.x;
    element.rotation = rect.placement.rotation;
    element.pivot = (element.rect.min + element.rect.max) * 0.5f;
    element.source = &object;
    list.ui.push_back(element);
}

// Adds one element per visible glyph. The label as a whole is tested against its clip first, which
// spares asking for the glyphs of text scrolled out of view.
void AddText(const SceneObject& object, TextLabel& label, const RectTransform& rect,
             DrawList& list) {
    const UIRect placed = PlacedRect(rect);
    const UIRect clip = ClipRect(rect);
    if (!Overlaps(placed, clip)) {
        return;
    }
    const auto glyphs = label.glyphs();
    const std::vector<Color>& colors = std::as_const(label).characterColors();
    const glm::vec2 scale = rect.placement.scale;
    for (const TextLayout::Glyph& shape : glyphs) {
        const auto character = static_cast<std::size_t>(shape.character);
        UIElement glyph;
        glyph.kind = UIElement::Kind::Glyph;
        // Glyph shapes are measured from the label's minimum corner before scaling: with the
        // corner at (100, 50) and scale 2, a shape starting at (4, 2) starts at (108, 54).
        glyph.rect = {placed.min + shape.min * scale, placed.min + shape.max * scale};
        glyph.uv = {shape.uvMin.x, shape.uvMin.y, shape.uvMax.x, shape.uvMax.y};
        glyph.clip = clip;
        // Colours are looked up by character index, not by glyph position; characters beyond the
        // end of the colour list take the label's own colour.
        glyph.color = character < colors.size() ? colors[character] : label.color;
        if (glyph.color.a <= 0.0f || !Overlaps(glyph.rect, clip)) {
            continue;
        }
        glyph.rotation = rect.placement.rotation;
        // The glyphs share the label's centre as pivot, so turned text turns as one block and not
        // letter by letter.
        glyph.pivot = (placed.min + placed.max) * 0.5f;
        glyph.source = &object;
        list.ui.push_back(glyph);
    }
}

// Every part goes in, hidden ones marked so, because the mesh's vertices count parts by place.
void AddRig(const RigRenderer& rig, DrawList& list) {
    if (rig.mesh == nullptr || rig.mesh->indices.empty() || rig.parts.empty()) {
        return;
    }
    // The start index is read before the parts are appended: after an earlier rig of 5 parts, this
    // one starts at 5.
    list.rigs.push_back(
        {rig.mesh.get(), list.rigParts.size(), rig.parts.size(), &rig.gameObject()});
    for (const RigRenderer::Part& part : rig.parts) {
        DrawRigPart& drawn = list.rigParts.emplace_back();
        drawn.material = part.material;
        drawn.tint = part.tint;
        const SceneObject* object = part.object.get();
        drawn.source = object;
        // A part without an object counts as hidden. Hidden parts get no world matrix from the
        // scene, so `visible` has to be checked before `world` is used.
        drawn.visible = object != nullptr && object->activeInHierarchy() && part.tint.a > 0.0f;
        if (drawn.visible) {
            drawn.world = object->transform().localToWorldMatrix();
        }
    }
}

// The index of the camera's view in the list, or -1 when it is not drawn.
int ViewOf(const Camera* camera, const std::vector<const Camera*>& cameras) {
    for (std::size_t i = 0; i < cameras.size(); ++i) {
        if (cameras[i] == camera) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

}  // namespace

// Clearing comes first because the later steps only append. The screen size must be stored before
// ExtractWorld, which takes the aspect ratio and the viewports from it.
void DrawExtract::Run(Scene& scene, const UILayout& layout, DrawList& list) {
    list.Clear();
    list.screenSize = glm::ivec2(layout.screenSize());
    const GlyphAtlas& atlas = scene.services().Service<FontService>().current().atlas();
    list.fontAtlas = {atlas.pixels().data(), atlas.width(),   atlas.height(), atlas.version(), true,
                      atlas.spread(),        atlas.baseSize()};
    ExtractWorld(scene, list);
    ExtractCanvases(layout, list);
}

// Sorts the active drawables into the list by type and gathers the cameras on the way, since their
// views can be written only once their order is known.
void DrawExtract::ExtractWorld(Scene& scene, DrawList& list) {
    cameras_.clear();
    const glm::vec2 screen(list.screenSize);
    // A screen of 1080 by 1920 gives 0.5625; a height of 0 gives 1 and avoids the division.
    const float aspect = screen.y > 0.0f ? screen.x / screen.y : 1.0f;
    for (Component* component : scene.drawables()) {
        if (!component->isActiveAndEnabled()) {
            continue;
        }
        if (const auto* camera = dynamic_cast<const Camera*>(component)) {
            cameras_.push_back(camera);
        } else if (const auto* renderer = dynamic_cast<const MeshRenderer*>(component)) {
            if (renderer->mesh != nullptr && !renderer->mesh->indices.empty()) {
                list.meshes.push_back(
                    {renderer->mesh.get(), renderer->transform().localToWorldMatrix(),
                     renderer->material, renderer->tint, &renderer->gameObject()});
            }
        } else if (const auto* effect = dynamic_cast<const ParticleEffect*>(component)) {
            const auto particles = effect->particles();
            if (!particles.empty()) {
                list.particles.push_back({particles.data(), particles.size(),
                                          effect->settings.additive, &effect->gameObject()});
            }
        } else if (const auto* light = dynamic_cast<const WorldLight*>(component)) {
            list.lighting = light->lighting;  // the last one on wins
        } else if (const auto* trail = dynamic_cast<const TrailRenderer*>(component)) {
            const auto points = trail->points();
            // One point makes no segment to draw.
            if (points.size() >= 2) {
                list.trails.push_back(
                    {points.data(), points.size(), trail->additive, &trail->gameObject()});
            }
        } else if (const auto* rig = dynamic_cast<const RigRenderer*>(component)) {
            AddRig(*rig, list);  // last: the few rigs, not the many effects, pay for the tests
        }
    }
    // By depth, keeping the waking order among equals; a full-screen clear hides what came first.
    // (An insertion sort: cameras are few, and a stable library sort may allocate.)
    for (std::size_t i = 1; i < cameras_.size(); ++i) {
        // Only a strictly greater depth swaps, which is what keeps equals in order: depths 1, 0, 1
        // become 0, 1, 1 with the two 1s as they were.
        for (std::size_t j = i; j > 0 && cameras_[j - 1]->depth > cameras_[j]->depth; --j) {
            std::swap(cameras_[j - 1], cameras_[j]);
        }
    }
    // Finds the last camera that clears. If A, B and C are in order and A and B clear, `first` is
    // 1: A is removed and B and C stay. When none clears it remains 0 and every camera is kept.
    std::size_t first = 0;
    for (std::size_t i = 0; i < cameras_.size(); ++i) {
        if (cameras_[i]->clears) {
            first = i;
        }
    }
    cameras_.erase(cameras_.begin(), cameras_.begin() + static_cast<std::ptrdiff_t>(first));
    // Views are written in the order of cameras_, so an index found there by ViewOf is also the
    // index of the view.
    for (const Camera* camera : cameras_) {
        DrawView view;
        view.view = camera->ViewMatrix();
        view.projection = camera->ProjectionMatrix(aspect);
        view.eye = camera->transform().position();
        view.viewport = {{0.0f, 0.0f}, screen};
        view.clearColor = camera->clearColor;
        view.clear = camera->clears;
        view.drawsWorld = camera->drawsWorld;
        list.views.push_back(view);
    }
}

void DrawExtract::ExtractCanvases(const UILayout& layout, DrawList& list) {
    const auto& layers = layout.layers();
    const auto& objects = layout.objects();
    for (std::size_t index = 0; index < layers.size(); ++index) {
        const UILayout::Layer& layer = layers[index];
        const Camera* camera = layer.canvas->camera;
        // -1 stands both for a canvas without a camera, which is still added, and for a camera
        // that was removed or is inactive; the next test tells them apart.
        const int view = camera != nullptr ? ViewOf(camera, cameras_) : -1;
        if (camera != nullptr && view < 0) {
            continue;  // its camera is hidden behind another view
        }
        CanvasLayer canvas;
        canvas.sortingOrder = layer.canvas->sortingOrder;
        canvas.view = view;
        canvas.scale = layer.scale;
        canvas.first = list.ui.size();
        canvas.source = &layer.canvas->gameObject();
        // The entries of all layers are walked again for each layer, which keeps a canvas's
        // elements together and in layout order.
        for (const UILayout::Entry& entry : objects) {
            if (entry.layer != index) {
                continue;
            }
            SceneObject& object = *entry.object;
            const RectTransform& rect = *object.rectTransform();
            for (const auto& component : object.components()) {
                if (!component->enabled()) {
                    continue;
                }
                if (const auto* image = dynamic_cast<const Image*>(component.get())) {
                    AddImage(object, *image, rect, list);
                } else if (auto* label = dynamic_cast<TextLabel*>(component.get())) {
                    AddText(object, *label, rect, list);
                }
            }
        }
        // If earlier canvases added 3 elements and this one 2, it has first 3 and count 2. A
        // canvas that drew nothing is still listed, with count 0.
        canvas.count = list.ui.size() - canvas.first;
        list.canvases.push_back(canvas);
    }
}

}  // namespace engine
