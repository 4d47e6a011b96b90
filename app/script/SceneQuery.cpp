/*
 * Finds objects, buttons, labels and scroll views by the names and texts a script uses. Each
 * lookup gathers the active objects of the whole scene or of one object's subtree, then filters
 * them by name, component or text, so results keep hierarchy order. The pointers returned are not
 * owned and hold only as long as the scene keeps the objects, so look things up again after the
 * scene has run on.
 */
#include "app/script/SceneQuery.h"

#include <algorithm>

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/TextLabel.h"

namespace sim {

namespace {

// The object itself is in the list too, which is how a button sitting directly on a named object
// is found.
void CollectActive(engine::SceneObject& object, std::vector<engine::SceneObject*>& found) {
    engine::Scene::AppendInHierarchyOrder(object, true, found);
}

// Each object adds at most one component, and a disabled component is left out even though its
// object is active.
template <typename T>
std::vector<T*> ActiveComponents(const std::vector<engine::SceneObject*>& objects) {
    std::vector<T*> found;
    for (engine::SceneObject* object : objects) {
        if (T* component = object->GetComponent<T>(); component != nullptr) {
            if (component->enabled()) {
                found.push_back(component);
            }
        }
    }
    return found;
}

// Objects of the same name can be nested: with one "Shop" inside another, the inner one's buttons
// are reached from both. The first place in the list is kept.
void AddUnique(std::vector<engine::Button*>& buttons, engine::Button* button) {
    if (std::find(buttons.begin(), buttons.end(), button) == buttons.end()) {
        buttons.push_back(button);
    }
}

}  // namespace

std::vector<engine::SceneObject*> SceneQuery::ActiveObjects(const engine::Scene& scene) {
    return scene.InHierarchyOrder();
}

std::vector<engine::SceneObject*> SceneQuery::ActiveObjectsNamed(const engine::Scene& scene,
                                                                 std::string_view name) {
    std::vector<engine::SceneObject*> found = ActiveObjects(scene);
    std::erase_if(found,
                  [name](const engine::SceneObject* object) { return object->name() != name; });
    return found;
}

std::vector<engine::Button*> SceneQuery::ActiveButtons(const engine::Scene& scene) {
    return ActiveComponents<engine::Button>(ActiveObjects(scene));
}

std::vector<engine::TextLabel*> SceneQuery::ActiveLabels(const engine::Scene& scene) {
    return ActiveComponents<engine::TextLabel>(ActiveObjects(scene));
}

// A match by name wins outright, and texts are tried only when names give no clickable button. If
// the object "Play" holds just an unclickable button, a click on "Play" goes on to clickable
// buttons with a label reading "Play".
std::vector<engine::Button*> SceneQuery::ClickCandidates(const engine::Scene& scene,
                                                         std::string_view name) {
    std::vector<engine::Button*> byName;
    for (engine::SceneObject* object : ActiveObjectsNamed(scene, name)) {
        std::vector<engine::SceneObject*> below;
        CollectActive(*object, below);
        for (engine::Button* button : ActiveComponents<engine::Button>(below)) {
            if (button->IsClickable()) {
                AddUnique(byName, button);
            }
        }
    }
    if (!byName.empty()) {
        return byName;
    }
    std::vector<engine::Button*> byText;
    // This goes through the scene once, so no button can turn up twice and AddUnique is not
    // needed.
    for (engine::Button* button : ActiveButtons(scene)) {
        if (button->IsClickable() && ShowsText(*button, name)) {
            byText.push_back(button);
        }
    }
    return byText;
}

// An object of the right name without an enabled scroll view does not end the search; the next one
// of that name is tried, and null means none had any.
engine::ScrollView* SceneQuery::ScrollViewNamed(const engine::Scene& scene, std::string_view name) {
    for (engine::SceneObject* object : ActiveObjectsNamed(scene, name)) {
        std::vector<engine::SceneObject*> below;
        CollectActive(*object, below);
        const auto views = ActiveComponents<engine::ScrollView>(below);
        if (!views.empty()) {
            return views.front();
        }
    }
    return nullptr;
}

// Looks at the first label only, unlike ShowsText: for a button with the labels "Buy" and "50" the
// caption is "Buy", yet ShowsText is true for "50" as well.
std::string SceneQuery::Caption(const engine::Button& button) {
    std::vector<engine::SceneObject*> below;
    CollectActive(button.gameObject(), below);
    const auto labels = ActiveComponents<engine::TextLabel>(below);
    return labels.empty() ? std::string() : labels.front()->text();
}

bool SceneQuery::ShowsText(const engine::Button& button, std::string_view text) {
    std::vector<engine::SceneObject*> below;
    CollectActive(button.gameObject(), below);
    const auto labels = ActiveComponents<engine::TextLabel>(below);
    // The whole text has to be equal, so "Play" does not match "Play again".
    return std::any_of(labels.begin(), labels.end(),
                       [text](const engine::TextLabel* label) { return label->text() == text; });
}

}  // namespace sim
