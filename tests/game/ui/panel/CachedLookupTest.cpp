#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "game/ui/panel/UIBehaviour.h"

namespace Trickfield {
namespace {

class Probe final : public UIBehaviour {};

using CachedLookupTest = EngineFixture;

TEST_F(CachedLookupTest, FindsOwnPartsAndLooksAgainOnceTheyAreGone) {
    engine::SceneObject& object = scene().CreateUIObject("badge");
    auto& probe = object.AddComponent<Probe>();
    auto& firstImage = object.AddComponent<engine::Image>();

    EXPECT_EQ(&probe.cachedSceneObject(), &object);
    EXPECT_EQ(&probe.cachedTransform(), &object.transform());
    EXPECT_EQ(probe.cachedRectTransform(), object.rectTransform());
    EXPECT_EQ(probe.cachedImage(), &firstImage);
    EXPECT_EQ(probe.cachedText(), nullptr);

    // A part that was missing is looked for again on the next use.
    auto& label = object.AddComponent<engine::TextLabel>();
    EXPECT_EQ(probe.cachedText(), &label);

    // A remembered part that was destroyed is replaced by the one there now.
    scene().Destroy(firstImage);
    Frames(1);
    auto& secondImage = object.AddComponent<engine::Image>();
    EXPECT_EQ(probe.cachedImage(), &secondImage);
}

TEST_F(CachedLookupTest, AnObjectWithoutARectTransformHasNone) {
    auto& probe = scene().CreateObject("plain").AddComponent<Probe>();
    EXPECT_EQ(probe.cachedRectTransform(), nullptr);
    EXPECT_EQ(probe.cachedImage(), nullptr);
}

}  // namespace
}  // namespace Trickfield
