#include "engine/render/FrameRenderer.h"

#include <utility>

#include "engine/input/Input.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/ui/UILayout.h"

namespace engine {

namespace {
// Folds the revision of every mesh the list draws into one number: a mesh rebuilt in place
// keeps its address, so only its revision tells that its picture changed.
std::uint64_t RevisionsOf(const DrawList& list) {
    std::uint64_t folded = 14695981039346656037ull;
    const auto fold = [&folded](const Mesh* mesh) {
        folded = (folded ^ (mesh != nullptr ? mesh->revision : 0u)) * 1099511628211ull;
    };
    for (const MeshInstance& instance : list.meshes) {
        fold(instance.mesh);
    }
    for (const RigInstance& rig : list.rigs) {
        fold(rig.mesh);
    }
    return folded;
}

bool HasLiveEffects(const DrawList& list) {
    for (const ParticleBatch& batch : list.particles) {
        if (batch.count > 0) {
            return true;
        }
    }
    for (const TrailStrip& trail : list.trails) {
        if (trail.count > 0) {
            return true;
        }
    }
    return false;
}

// A plain, fully opaque, upright rectangle over the whole screen: nothing drawn before it shows.
bool CoversScreen(const UIElement& element, const glm::ivec2& screen) {
    const glm::vec2 size{static_cast<float>(screen.x), static_cast<float>(screen.y)};
    const auto covers = [&size](const UIRect& rect) {
        return rect.min.x <= 0.0f && rect.min.y <= 0.0f && rect.max.x >= size.x &&
               rect.max.y >= size.y;
    };
    return element.kind == UIElement::Kind::Quad && element.sprite == nullptr &&
           element.fill == FillMode::None && element.color.a >= 1.0f && element.rotation == 0.0f &&
           element.cornerRadius == 0.0f && covers(element.rect) && covers(element.clip);
}

// Whether the 3D world is out of sight: no view draws it, or a canvas drawn after the last view
// of the world has an opaque backdrop. The lamps may flicker and the horse walk behind it unseen.
bool WorldHidden(const DrawList& list) {
    int lastWorldView = -1;
    for (std::size_t i = 0; i < list.views.size(); ++i) {
        if (list.views[i].drawsWorld) {
            lastWorldView = static_cast<int>(i);
        }
    }
    if (lastWorldView < 0) {
        return true;  // no view draws it
    }
    for (const CanvasLayer& canvas : list.canvases) {
        if (canvas.view != -1 && canvas.view < lastWorldView) {
            continue;
        }
        for (std::size_t i = canvas.first; i < canvas.first + canvas.count; ++i) {
            if (CoversScreen(list.ui[i], list.screenSize)) {
                return true;
            }
        }
    }
    return false;
}

bool SameWorld(const DrawList& a, const DrawList& b) {
    return a.lighting == b.lighting && a.meshes == b.meshes && a.rigs == b.rigs &&
           a.rigParts == b.rigParts && a.particles == b.particles && a.trails == b.trails;
}

bool SameInterface(const DrawList& a, const DrawList& b) {
    return a.screenSize == b.screenSize && a.views == b.views && a.canvases == b.canvases &&
           a.ui == b.ui && a.fontAtlas == b.fontAtlas;
}
}  // namespace

FrameRenderer::FrameRenderer(Engine& engine, std::unique_ptr<RenderBackend> backend)
    : engine_(engine), backend_(std::move(backend)) {}

void FrameRenderer::EndOfFrame() {
    const Input& input = engine_.input();
    const glm::vec2 screen{static_cast<float>(input.screenWidth()),
                           static_cast<float>(input.screenHeight())};
    UILayout& layout = engine_.Service<UILayout>();
    layout.Compute(engine_.scene(), screen);
    extract_.Run(engine_.scene(), layout, next_);
    const std::uint64_t revisions = RevisionsOf(next_);
    submittedNow_ = backend_ != nullptr && ShowsSomethingNew(revisions);
    // Either way the newest list becomes the one kept: when nothing changed, the two are equal.
    std::swap(next_, shown_);
    shownRevisions_ = revisions;
    if (submittedNow_) {
        redrawRequested_ = false;
        ++submitted_;
        backend_->Submit(shown_);
    }
}

bool FrameRenderer::ShowsSomethingNew(std::uint64_t meshRevisions) const {
    if (submitted_ == 0 || redrawRequested_ || !SameInterface(next_, shown_)) {
        return true;
    }
    const bool hidden = WorldHidden(next_);
    if (hidden != WorldHidden(shown_)) {
        return true;
    }
    return !hidden &&
           (meshRevisions != shownRevisions_ || HasLiveEffects(next_) || !SameWorld(next_, shown_));
}

}  // namespace engine
