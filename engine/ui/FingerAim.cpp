/*
 * Finds a screen point where a finger would reach a given button or scroll view, or says in words
 * why there is none. The layout is computed for the given screen first, because the visible part
 * is measured from it and the raycast runs on it. The centre of the target's visible part becomes
 * the point, and it is accepted only if a raycast there leads back to the target.
 */
#include "engine/ui/FingerAim.h"

#include <cmath>
#include <cstdio>

#include "engine/runtime/Engine.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/PointerDispatch.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/UILayout.h"
#include "engine/ui/UIRect.h"

namespace engine {

namespace {

std::string Where(const glm::vec2& point) {
    char text[64];
    std::snprintf(text, sizeof text, "(%ld, %ld)", std::lround(point.x), std::lround(point.y));
    return text;
}

// The part of the object a finger could touch: on the screen and inside every scroll view.
struct Visible {
    bool drawn = false;
    UIRect part;
};

Visible VisiblePartOf(Engine& engine, glm::vec2 screen, const SceneObject& object) {
    Visible visible;
    const RectTransform* rect = object.rectTransform();
    // A placement counts only when its stamp matches the scene's current layout, so a rectangle
    // left from an earlier layout is not used. A stamp of 0 is refused even if the scene's is 0
    // too.
    visible.drawn = rect != nullptr && rect->placement.stamp != 0 &&
                    rect->placement.stamp == engine.scene().layoutStamp();
    if (visible.drawn) {
        visible.part = UIRect::Intersect(
            UIRect::Intersect(UIRect::OnScreen(object, screen), UIRect::ClipOf(object, screen)),
            UIRect{{0.0f, 0.0f}, screen});
    }
    return visible;
}

SceneObject* WhatIsAt(Engine& engine, const glm::vec2& point) {
    return PointerDispatch::Raycast(engine.Service<UILayout>(), point);
}

void RefreshLayout(Engine& engine, glm::vec2 screen) {
    engine.Service<UILayout>().Compute(engine.scene(), screen);
}

}  // namespace

FingerAim::Aim FingerAim::AtButton(Engine& engine, glm::vec2 screen, const Button& button) {
    RefreshLayout(engine, screen);
    return AtLaidOutButton(engine, screen, button);
}

std::vector<FingerAim::Aim> FingerAim::AtButtons(Engine& engine, glm::vec2 screen,
                                                 std::span<const Button* const> buttons) {
    // One layout serves the whole list; the aims keep the order of the buttons, whose pointers
    // must not be null.
    RefreshLayout(engine, screen);
    std::vector<Aim> aims;
    aims.reserve(buttons.size());
    for (const Button* button : buttons) {
        aims.push_back(AtLaidOutButton(engine, screen, *button));
    }
    return aims;
}

// Relies on the caller having refreshed the layout for this same screen.
FingerAim::Aim FingerAim::AtLaidOutButton(Engine& engine, glm::vec2 screen, const Button& button) {
    const SceneObject& object = button.gameObject();
    const std::string path = object.Path();
    const Visible visible = VisiblePartOf(engine, screen, object);
    if (!visible.drawn) {
        return {std::nullopt, path + " is not drawn: no canvas in use shows it"};
    }
    const UIRect whole = UIRect::OnScreen(object, screen);
    // The visible part may be empty, so the messages below place the button by its unclipped
    // rectangle.
    const glm::vec2 centre = (whole.min + whole.max) * 0.5f;
    if (visible.part.empty()) {
        const bool onScreen = UIRect{{0.0f, 0.0f}, screen}.Contains(centre);
        return {std::nullopt,
                path +
                    (onScreen ? " is clipped out of its scroll view at " : " is off screen at ") +
                    Where(centre)};
    }
    // Aims at what is left after clipping: a button spanning 0 to 100 but visible only from 60 is
    // tapped at 80, not at its hidden middle, 50.
    const glm::vec2 point = (visible.part.min + visible.part.max) * 0.5f;
    SceneObject* hit = WhatIsAt(engine, point);
    // The hit's click target is compared, not the hit itself, so another object may lie under the
    // finger as long as its click resolves to this button.
    if (hit == nullptr || PointerDispatch::ClickTargetOf(*hit) != &button) {
        return {std::nullopt, path + " is covered: a tap at " + Where(point) + " would reach " +
                                  (hit != nullptr ? hit->Path() : std::string("nothing"))};
    }
    return {point, {}};
}

FingerAim::Aim FingerAim::AtScrollView(Engine& engine, glm::vec2 screen, const ScrollView& view) {
    RefreshLayout(engine, screen);
    const SceneObject& object = view.gameObject();
    const Visible visible = VisiblePartOf(engine, screen, object);
    if (!visible.drawn || visible.part.empty()) {
        return {std::nullopt, object.Path() + " is not in view"};
    }
    const glm::vec2 from = (visible.part.min + visible.part.max) * 0.5f;
    SceneObject* hit = WhatIsAt(engine, from);
    // Checked by drag target, since a button inside the view may take the click while the drag
    // still goes to the view.
    if (hit == nullptr || PointerDispatch::DragTargetOf(*hit) != &view) {
        return {std::nullopt, object.Path() + " is covered: a finger at " + Where(from) +
                                  " would drag " +
                                  (hit != nullptr ? hit->Path() : std::string("nothing"))};
    }
    return {from, {}};
}

}  // namespace engine
