/*
 * Checks the order in which a scene lists its objects: each root is followed by its whole branch
 * before the next root begins. One small tree is built, then changed and listed again with and
 * without inactive objects.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "engine/scene/Scene.h"

namespace {

using HierarchyOrderTest = EngineFixture;

std::vector<std::string> Names(const std::vector<engine::SceneObject*>& objects) {
    std::vector<std::string> names;
    for (const engine::SceneObject* object : objects) {
        names.push_back(object->name());
    }
    return names;
}

TEST_F(HierarchyOrderTest, RootsInCreationOrderThenChildrenDepthFirstBySiblingIndex) {
    engine::Scene& s = scene();
    engine::SceneObject& a = s.CreateObject("a");
    engine::SceneObject& b = s.CreateObject("b");
    // Created before a1 although a's branch is listed first, so plain creation order would fail
    // the check.
    engine::SceneObject& b1 = s.CreateObject("b1", &b.transform());
    engine::SceneObject& a1 = s.CreateObject("a1", &a.transform());
    s.CreateObject("a1x", &a1.transform());
    engine::SceneObject& a2 = s.CreateObject("a2", &a.transform());
    s.CreateObject("b2", &b.transform());
    // Created last, moved first among a's children: sibling order, not creation order, counts.
    a2.transform().SetAsFirstSibling();

    EXPECT_EQ(Names(s.InHierarchyOrder()),
              (std::vector<std::string>{"a", "a2", "a1", "a1x", "b", "b1", "b2"}));

    a1.SetActive(false);
    s.Destroy(b1);
    EXPECT_EQ(Names(s.InHierarchyOrder()), (std::vector<std::string>{"a", "a2", "b", "b2"}))
        << "inactive and dying objects are left out with what lies under them";
    // Passing false brings back a1 and a1x, but b1 stays out because it is being destroyed.
    EXPECT_EQ(Names(s.InHierarchyOrder(false)),
              (std::vector<std::string>{"a", "a2", "a1", "a1x", "b", "b2"}));

    std::vector<engine::SceneObject*> below;
    // Starts with the given object itself and goes no further than its branch.
    engine::Scene::AppendInHierarchyOrder(a, false, below);
    EXPECT_EQ(Names(below), (std::vector<std::string>{"a", "a2", "a1", "a1x"}));
}

}  // namespace
