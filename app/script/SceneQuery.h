#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Button;
class Scene;
class ScrollView;
class SceneObject;
class TextLabel;
}  // namespace engine

namespace sim {

// Finds what a script names in the running scene. "Scene order" is the scene's hierarchy order
// (Scene::InHierarchyOrder): each root in creation order, then its children depth first.
class SceneQuery {
public:
    // Every object active in the hierarchy, in scene order.
    static std::vector<engine::SceneObject*> ActiveObjects(const engine::Scene& scene);
    static std::vector<engine::SceneObject*> ActiveObjectsNamed(const engine::Scene& scene,
                                                                std::string_view name);
    // Every button on an active object whose component is enabled, interactable or not.
    static std::vector<engine::Button*> ActiveButtons(const engine::Scene& scene);
    // Every label on an active object.
    static std::vector<engine::TextLabel*> ActiveLabels(const engine::Scene& scene);

    // The buttons a click on NAME may mean, in scene order: the clickable buttons on an active
    // object named NAME or below one; when there are none, the clickable buttons holding an
    // active label that shows NAME.
    static std::vector<engine::Button*> ClickCandidates(const engine::Scene& scene,
                                                        std::string_view name);

    // The scroll view on the first active object named NAME, or the first one below it.
    static engine::ScrollView* ScrollViewNamed(const engine::Scene& scene, std::string_view name);

    // The text of the first active label on the button's object or below it; empty without one.
    static std::string Caption(const engine::Button& button);
    static bool ShowsText(const engine::Button& button, std::string_view text);
};

}  // namespace sim
