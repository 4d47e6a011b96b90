/*
 * Lets something outside the game watch it and find what to touch, with answers as JSON. Poll
 * compares the game with what it saw last and turns changes into event lines; log messages become
 * lines as they arrive. Say puts the lines in a bounded queue, and Events hands out those from a
 * given number on. State, Controls, Find and Aim read the game afresh at each call and keep
 * nothing. Poll has to be called often, since a change that is undone between two polls leaves no
 * event.
 */
#include "app/web/PageProbe.h"

#include <typeinfo>
#include <utility>
#include <vector>

#include <glm/common.hpp>
#include <nlohmann/json.hpp>

#include "engine/audio/openal/AudioOutput.h"
#include "engine/core/TypeName.h"
#include "engine/platform/web/browser/WebPlatform.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/gles/GlesRenderer.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/FingerAim.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextLabel.h"
#include "game/core/GameManager.h"
#include "game/gameplay/GamePlayScreen.h"
#include "game/input/SwipeController.h"
#include "game/ui/panel/ListedPanels.h"
#include "game/ui/panel/PopupFactory.h"
#include "game/ui/panel/ScreenFactory.h"

namespace {

using Json = nlohmann::json;

// Goes depth first, each parent before its children. An inactive or destroyed object ends the walk
// on that branch, so nothing below it is collected. Aim relies on this order when it takes the
// first match.
void CollectActive(engine::SceneObject& object, std::vector<engine::SceneObject*>& found) {
    if (!object.activeInHierarchy() || object.destroyed()) {
        return;
    }
    found.push_back(&object);
    for (engine::Transform* child : object.transform().children()) {
        CollectActive(child->gameObject(), found);
    }
}

std::vector<engine::SceneObject*> ActiveObjects(const engine::Scene& scene) {
    std::vector<engine::SceneObject*> found;
    for (engine::SceneObject* root : scene.Roots()) {
        CollectActive(*root, found);
    }
    return found;
}

template <typename T>
T* Enabled(engine::SceneObject& object) {
    T* component = object.GetComponent<T>();
    return component != nullptr && component->enabled() ? component : nullptr;
}

std::vector<engine::Button*> ClickableBelow(engine::SceneObject& object) {
    std::vector<engine::SceneObject*> below;
    CollectActive(object, below);
    std::vector<engine::Button*> buttons;
    for (engine::SceneObject* each : below) {
        if (auto* button = Enabled<engine::Button>(*each); button && button->IsClickable()) {
            buttons.push_back(button);
        }
    }
    return buttons;
}

// Compares the whole text, case included, so a label "Play now" does not match "Play". The
// object's own label counts as well as those below it.
bool ShowsText(engine::SceneObject& object, std::string_view text) {
    std::vector<engine::SceneObject*> below;
    CollectActive(object, below);
    for (engine::SceneObject* each : below) {
        if (auto* label = Enabled<engine::TextLabel>(*each); label && label->text() == text) {
            return true;
        }
    }
    return false;
}

// Dumping a JSON string adds the quotes and escapes line breaks and quotes inside it, so a label
// of several lines still makes one event line.
std::string Quote(const std::string& text) {
    return Json(text).dump();
}

const char* StorageName(engine::WebStorage::State state) {
    switch (state) {
        case engine::WebStorage::State::Loading:
            return "loading";
        case engine::WebStorage::State::Kept:
            return "kept";
        case engine::WebStorage::State::NotKept:
            break;
    }
    return "not kept";
}

// What the last frame asked the renderer to draw.
Json DrawListSummary(const engine::DrawList& list) {
    Json views = Json::array();
    for (const engine::DrawView& view : list.views) {
        views.push_back(
            {{"clear", view.clear},
             {"clearColor", {view.clearColor.r, view.clearColor.g, view.clearColor.b}},
             {"viewport",
              {view.viewport.min.x, view.viewport.min.y, view.viewport.max.x, view.viewport.max.y}},
             {"drawsWorld", view.drawsWorld}});
    }
    return {{"views", std::move(views)},    {"meshes", list.meshes.size()},
            {"rigs", list.rigs.size()},     {"particles", list.particles.size()},
            {"trails", list.trails.size()}, {"canvases", list.canvases.size()},
            {"ui", list.ui.size()}};
}

// The names are compared as text with what ShortTypeName gives: renaming one of these classes
// without changing it here would end its text events with no build error.
bool IsWatchedForTexts(const std::string& panelClass) {
    return panelClass == "GamePlayScreen" || panelClass == "ResultScreen";
}

}  // namespace

PageProbe::PageProbe(engine::Engine& engine, engine::WebPlatform& platform,
                     const engine::FrameRenderer& renderer, std::string rendererName)
    : engine_(engine),
      platform_(platform),
      renderer_(renderer),
      rendererName_(std::move(rendererName)) {
    // The handler holds `this`, so the token is kept for the destructor to remove it; the engine
    // therefore has to outlive the probe.
    logToken_ = engine_.log().messageReceived.Add(
        [this](const std::string& message, const std::string&, engine::LogKind kind) {
            Say("log " + std::string(engine::LogKindName(kind)) + ": " + message);
        });
}

PageProbe::~PageProbe() {
    engine_.log().messageReceived.Remove(logToken_);
}

// Lines have running numbers, and firstKept_ is the number of the one at the front. Dropping the
// front raises it by one, so the remaining lines keep their numbers and a reader's place stays
// right.
void PageProbe::Say(std::string text) {
    events_.push_back(std::move(text));
    if (events_.size() > kKeptEvents) {
        events_.pop_front();
        ++firstKept_;
    }
}

void PageProbe::Poll() {
    if (const Trickfield::GameManager* manager = Trickfield::GameManager::GetInstance()) {
        // While state_ is empty, the first poll that finds a manager reports the present state, so
        // a reader learns where the game began and not just what changed.
        if (!state_ || *state_ != manager->gameState()) {
            state_ = manager->gameState();
            Say("state " + std::string(Trickfield::ToString(*state_)));
        }
    }
    const Trickfield::InputAction expected = Trickfield::SwipeController::expectedInput;
    if (!expected_ || *expected_ != expected) {
        expected_ = expected;
        Say("input " + std::string(Trickfield::ToString(expected)));
    }
    PollPanels();
}

void PageProbe::PollPanels() {
    Trickfield::ForEachListedPanel(
        [this](Trickfield::PanelBase& panel, const char* kind) { PollPanel(panel, kind); });
}

void PageProbe::PollPanel(Trickfield::PanelBase& panel, const char* kind) {
    const bool shown = panel.gameObject().activeSelf();
    auto [it, added] = panels_.try_emplace(&panel);
    PanelSeen& seen = it->second;
    if (added) {
        seen.className = engine::ShortTypeName(typeid(panel));
    }
    const std::string& className = seen.className;
    // A panel met for the first time is reported if it is shown and passed over if it is hidden;
    // after that a line is written when its state differs from the last poll.
    if (added ? shown : seen.shown != shown) {
        Say(std::string(kind) + " " + className + (shown ? " shown" : " hidden"));
    }
    // Stored before the early return; otherwise a panel that hides would be announced as hidden
    // again at each poll.
    seen.shown = shown;
    if (!shown || !IsWatchedForTexts(className)) {
        return;
    }
    std::vector<engine::SceneObject*> below;
    CollectActive(panel.gameObject(), below);
    for (engine::SceneObject* object : below) {
        if (auto* label = Enabled<engine::TextLabel>(*object)) {
            auto [text, fresh] = texts_.try_emplace(label);
            // A label met for the first time starts with an empty stored text; `fresh` gets it
            // reported even when its real text is empty too.
            if (fresh || text->second != label->text()) {
                text->second = label->text();
                Say("text " + object->Path() + " " + Quote(text->second));
            }
        }
    }
}

// Some keys are left out, not set to null, when their source is missing: gameState, points and
// tricks without a manager, gameplay without its screen, sound without an output. A reader has to
// test for them. The screens and popups are lists in either case, empty when there is no factory.
std::string PageProbe::State() const {
    Json state = Json::object();
    const engine::Time& time = engine_.time();
    state["frame"] = time.frameCount();
    state["time"] = time.time();
    state["unscaledTime"] = time.unscaledTime();
    state["timeScale"] = time.timeScale();
    state["hidden"] = platform_.hidden();
    state["rotated"] = platform_.rotated();
    state["graphics"] = platform_.hasGraphics();
    state["renderer"] = rendererName_;
    state["storage"] = StorageName(platform_.storage().state());
    const engine::Input& input = engine_.input();
    state["screen"] = {
        {"width", input.screenWidth()}, {"height", input.screenHeight()}, {"dpi", input.dpi()}};
    const glm::vec3 a = input.acceleration();
    state["acceleration"] = {a.x, a.y, a.z};
    state["motionSensor"] = platform_.input().hasMotionSensor();
    state["touches"] = input.touchCount();
    state["expectedInput"] = Trickfield::ToString(Trickfield::SwipeController::expectedInput);

    Json screens = Json::array();
    Json popups = Json::array();
    if (Trickfield::ScreenFactory* factory = Trickfield::ScreenFactory::Instance()) {
        for (Trickfield::ScreenBase* screen : factory->allPanels) {
            // The null test has to come first: typeid of a dereferenced pointer names the panel's
            // actual class and throws on null.
            if (screen != nullptr && screen->gameObject().activeSelf()) {
                screens.push_back(engine::ShortTypeName(typeid(*screen)));
            }
        }
    }
    if (Trickfield::PopupFactory* factory = Trickfield::PopupFactory::Instance()) {
        for (Trickfield::PopupBase* popup : factory->allPanels) {
            if (popup != nullptr && popup->gameObject().activeSelf()) {
                popups.push_back(engine::ShortTypeName(typeid(*popup)));
            }
        }
    }
    state["screens"] = std::move(screens);
    state["popups"] = std::move(popups);

    Json labels = Json::array();
    for (engine::SceneObject* object : ActiveObjects(engine_.scene())) {
        if (auto* label = Enabled<engine::TextLabel>(*object); label && !label->text().empty()) {
            labels.push_back(label->text());
        }
    }
    state["labels"] = std::move(labels);
    state["controls"] = Controls();
    const engine::ScreenInsets& safe = input.safeArea();
    state["safeArea"] = {safe.top, safe.right, safe.bottom, safe.left};

    if (const Trickfield::GameManager* manager = Trickfield::GameManager::GetInstance()) {
        state["gameState"] = Trickfield::ToString(manager->gameState());
        state["points"] = manager->totalPoints;
        Json tricks = Json::array();
        for (const Trickfield::Trick& trick : manager->availableTricks.trick) {
            tricks.push_back({{"name", trick.name},
                              {"unlocked", trick.isUnlocked},
                              {"ready", trick.isReadyToPerform},
                              {"progress", trick.PracticeProgress()},
                              {"balancing", trick.isBalancingRequired}});
        }
        state["tricks"] = std::move(tricks);
    }
    if (const auto* gameplay = engine_.scene().FindObjectOfType<Trickfield::GamePlayScreen>(true)) {
        state["gameplay"] = {{"shown", gameplay->gameObject().activeSelf()},
                             {"lean", gameplay->zvalue},
                             {"balancing", gameplay->isBalancingMode()},
                             {"failed", gameplay->isFailToPerform},
                             {"done", gameplay->isPerformIsDone},
                             {"lostFocus", gameplay->lostFocus}};
    }
    state["drawList"] = DrawListSummary(renderer_.drawList());
    // Frames handed to WebGL so far: a still screen adds none.
    state["framesDrawn"] = renderer_.submittedFrames();
    // The cast gives null for no backend as well as for another kind of renderer, and both leave
    // these two keys out.
    if (const auto* gles = dynamic_cast<const engine::GlesRenderer*>(renderer_.backend())) {
        state["worldScale"] = gles->worldScale();
        state["drawCalls"] = gles->lastFrame().drawCalls;
    }
    if (sound_ != nullptr) {
        state["sound"] = {{"open", sound_->isOpen()},
                          {"rate", sound_->sampleRate()},
                          {"queuedBlocks", sound_->queuedBlocks()}};
    }
    return state.dump();
}

// What a finger can take on the screen now (clickable buttons, sliders that can be dragged): the
// part of each that is shown, in pixels from the bottom-left [minX, minY, maxX, maxY].
nlohmann::json PageProbe::Controls() const {
    Json controls = Json::array();
    const engine::Scene& scene = engine_.scene();
    for (engine::SceneObject* object : ActiveObjects(scene)) {
        auto* button = Enabled<engine::Button>(*object);
        auto* slider = Enabled<engine::Slider>(*object);
        const bool takesFinger = (button != nullptr && button->IsClickable()) ||
                                 (slider != nullptr && slider->interactable);
        const engine::RectTransform* rect = object->rectTransform();
        // A placement counts when its stamp is that of the scene's current layout; an older one
        // may hold a place where the object no longer is.
        if (!takesFinger || rect == nullptr || rect->placement.stamp != scene.layoutStamp()) {
            continue;
        }
        // The shown part is the overlap of the object's box and its clip box. A box from (100, 50)
        // to (300, 150) in a clip from (0, 80) to (250, 400) gives [100, 80, 250, 150]. One
        // scrolled out of its clip has low at or above high on some axis and is dropped below.
        const glm::vec2 low = glm::max(rect->placement.min, rect->placement.clipMin);
        const glm::vec2 high = glm::min(rect->placement.max, rect->placement.clipMax);
        if (low.x < high.x && low.y < high.y) {
            controls.push_back(
                {{"name", object->name()}, {"rect", {low.x, low.y, high.x, high.y}}});
        }
    }
    return controls;
}

std::string PageProbe::Events(std::size_t since) const {
    Json events = Json::array();
    // The comparison guards the subtraction: std::size_t is unsigned, and a `since` below
    // firstKept_ would wrap round to a huge index.
    for (std::size_t i = since > firstKept_ ? since - firstKept_ : 0; i < events_.size(); ++i) {
        events.push_back(events_[i]);
    }
    return Json{{"next", firstKept_ + events_.size()}, {"events", std::move(events)}}.dump();
}

// Falls back to inactive objects, and `active` in the answer tells them apart. Unlike the other
// queries, it reads a label or button even when that component is disabled.
std::string PageProbe::Find(std::string_view name) const {
    const engine::Scene& scene = engine_.scene();
    engine::SceneObject* object = scene.Find(name);
    if (object == nullptr) {
        object = scene.FindIncludingInactive(name);
    }
    if (object == nullptr) {
        return Json{{"exists", false}}.dump();
    }
    Json found{{"exists", true}, {"active", object->activeInHierarchy()}, {"path", object->Path()}};
    if (auto* label = object->GetComponent<engine::TextLabel>()) {
        found["text"] = label->text();
    }
    if (auto* button = object->GetComponent<engine::Button>()) {
        found["clickable"] = button->IsClickable();
    }
    // This is the whole placement, without the clipping that Controls applies; it is left out
    // while the object has no place in the current layout.
    if (const engine::RectTransform* rect = object->rectTransform();
        rect != nullptr && rect->placement.stamp == scene.layoutStamp()) {
        found["rect"] = {rect->placement.min.x, rect->placement.min.y, rect->placement.max.x,
                         rect->placement.max.y};
    }
    return found.dump();
}

// Returning nullptr makes a JSON null, the answer when the button is in no scroll view, the list
// cannot be touched or a rectangle is missing. Otherwise `point` is where the finger goes down and
// `by` how far it moves up. With the list from y 200 to 800 and the row from 100 to 160, `by` is
// 500 - 130 = 370; for a row above the middle it is negative, a drag down.
nlohmann::json PageProbe::ListTowards(const engine::Button& button, glm::vec2 screen) {
    const auto* view = button.gameObject().GetComponentInParent<engine::ScrollView>();
    if (view == nullptr) {
        return nullptr;
    }
    const engine::FingerAim::Aim aim = engine::FingerAim::AtScrollView(engine_, screen, *view);
    const engine::RectTransform* row = button.gameObject().rectTransform();
    const engine::RectTransform* frame = view->gameObject().rectTransform();
    if (!aim.point || row == nullptr || frame == nullptr) {
        return nullptr;
    }
    // Dragging the rows up by this much brings the button to the list's middle.
    const float by = (frame->placement.min.y + frame->placement.max.y) / 2.0f -
                     (row->placement.min.y + row->placement.max.y) / 2.0f;
    return {{"point", {aim.point->x, aim.point->y}}, {"by", by}};
}

// Names go before texts: first an object of that name with a clickable button in or below it, then
// a clickable button that shows exactly that text. An object of that name without such a button
// does not end the search, as another of the same name may follow.
std::string PageProbe::Aim(std::string_view name) {
    const engine::Scene& scene = engine_.scene();
    const engine::Button* chosen = nullptr;
    const std::vector<engine::SceneObject*> active = ActiveObjects(scene);
    for (engine::SceneObject* object : active) {
        if (object->name() == name) {
            if (auto buttons = ClickableBelow(*object); !buttons.empty()) {
                chosen = buttons.front();
                break;
            }
        }
    }
    for (auto it = active.begin(); chosen == nullptr && it != active.end(); ++it) {
        auto* button = Enabled<engine::Button>(**it);
        if (button != nullptr && button->IsClickable() && ShowsText(**it, name)) {
            chosen = button;
        }
    }
    if (chosen == nullptr) {
        return Json{{"problem", "no clickable button " + std::string(name)}}.dump();
    }
    const engine::Input& input = engine_.input();
    const glm::vec2 screen(input.screenWidth(), input.screenHeight());
    const engine::FingerAim::Aim aim = engine::FingerAim::AtButton(engine_, screen, *chosen);
    Json answer{{"path", chosen->gameObject().Path()}, {"screen", {screen.x, screen.y}}};
    if (aim.point) {
        answer["point"] = {aim.point->x, aim.point->y};
    } else {
        // Out of reach, the answer holds the reason and, where ListTowards finds one, the drag
        // that would bring the button to the middle of its list; a caller can make that drag and
        // ask again.
        answer["problem"] = aim.problem;
        answer["list"] = ListTowards(*chosen, screen);
    }
    return answer.dump();
}
