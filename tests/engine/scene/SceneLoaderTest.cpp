/*
 * Drives the scene loader through the engine fixture, one frame at a time, and judges it by which
 * marker object is in the current scene. A test asks for a load, lets frames pass, then sets
 * allowSceneActivation on the returned operation; until then the load stays pending and the old
 * scene remains. While one load is pending, further requests are turned down.
 */
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "engine/runtime/SceneLoader.h"

namespace {

// Two scenes, each leaving a marker object named after itself.
class SceneLoaderTest : public EngineFixture {
protected:
    SceneLoaderTest() {
        for (const char* name : {"First", "Second"}) {
            // Capturing the pointer by value is enough, because it points at a string literal that
            // outlives the loop and the constructor.
            loader().Register(name, [name](engine::Scene& s) { s.CreateObject(name); });
        }
    }
    engine::SceneLoader& loader() { return services().sceneLoader(); }
    bool Loaded(const char* name) { return scene().Find(name) != nullptr; }
};

TEST_F(SceneLoaderTest, AHeldBackLoadWaitsAtNineTenthsThenSwitchesAtTheEndOfAFrame) {
    const auto operation = loader().LoadSceneAsync("First");
    ASSERT_NE(operation, nullptr);
    Frames(3);
    // Three frames pass without permission to activate, so progress stops at 0.9 and isDone stays
    // false.
    EXPECT_FLOAT_EQ(operation->progress, 0.9f);
    EXPECT_FALSE(operation->isDone);
    EXPECT_FALSE(Loaded("First"));
    operation->allowSceneActivation = true;
    Frames(1);
    EXPECT_TRUE(operation->isDone);
    EXPECT_TRUE(Loaded("First"));
}

TEST_F(SceneLoaderTest, ASecondLoadWhileOneIsPendingIsRefusedAndTheFirstStillFinishes) {
    const auto first = loader().LoadSceneAsync("First");
    ASSERT_NE(first, nullptr);
    Frames(1);
    EXPECT_EQ(loader().LoadSceneAsync("Second"), nullptr);
    loader().LoadScene("Second");
    // One error comes from the refused LoadSceneAsync and one from the refused LoadScene.
    ASSERT_EQ(errorLines_.size(), 2u);
    EXPECT_EQ(errorLines_[0],
              "Scene 'Second' couldn't be loaded: the load of 'First' has not finished");

    first->allowSceneActivation = true;
    Frames(2);
    EXPECT_TRUE(first->isDone);
    EXPECT_TRUE(Loaded("First"));
    EXPECT_FALSE(Loaded("Second"));

    // Once it has finished, the next load is taken.
    const auto second = loader().LoadSceneAsync("Second");
    ASSERT_NE(second, nullptr);
    second->allowSceneActivation = true;
    Frames(1);
    EXPECT_TRUE(Loaded("Second"));
    // Taking the second scene removes the first one's marker, so a load replaces the scene instead
    // of adding to it.
    EXPECT_FALSE(Loaded("First"));
}

TEST_F(SceneLoaderTest, AnUnknownSceneIsRefusedWithoutDisturbingAPendingLoad) {
    const auto first = loader().LoadSceneAsync("First");
    EXPECT_EQ(loader().LoadSceneAsync("Nowhere"), nullptr);
    first->allowSceneActivation = true;
    Frames(1);
    EXPECT_TRUE(Loaded("First"));
}

}  // namespace
