#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "engine/scene/Ref.h"

namespace {

// Writes every lifecycle call into a shared journal as "<tag>.<hook>".
class Recorder : public engine::Component {
public:
    Recorder(std::vector<std::string>& journal, std::string tag)
        : journal_(journal), tag_(std::move(tag)) {}

    int updates = 0;

protected:
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override {
        ++updates;
        Note("Update");
    }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    void OnApplicationPause(bool paused) override { Note(paused ? "Pause" : "Resume"); }
    void OnApplicationFocus(bool focused) override { Note(focused ? "Focus" : "Blur"); }

private:
    void Note(const char* hook) { journal_.push_back(tag_ + "." + hook); }
    std::vector<std::string>& journal_;
    std::string tag_;
};

using Journal = std::vector<std::string>;

class LifecycleTest : public EngineFixture {
protected:
    Journal journal;
};

TEST_F(LifecycleTest, FirstFrameRunsStartBeforeUpdateInCreationOrder) {
    auto& a = scene().CreateObject("a");
    a.AddComponent<Recorder>(journal, "a");
    auto& b = scene().CreateObject("b");
    b.AddComponent<Recorder>(journal, "b");
    EXPECT_EQ(journal, (Journal{"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable"}));
    journal.clear();
    Frames(2);
    EXPECT_EQ(journal,
              (Journal{"a.Start", "b.Start", "a.Update", "b.Update", "a.LateUpdate", "b.LateUpdate",
                       "a.Update", "b.Update", "a.LateUpdate", "b.LateUpdate"}));
}

TEST_F(LifecycleTest, BatchWakesComponentsAfterTheBuilderHasFinished) {
    std::string seenInAwake;
    struct Reader : engine::Component {
        std::string* out = nullptr;
        std::string value;
        void Awake() override { *out = value; }
    };
    {
        auto batch = scene().BeginBatch();
        auto& reader = scene().CreateObject("r").AddComponent<Reader>();
        reader.out = &seenInAwake;
        reader.value = "set by the builder";
        EXPECT_TRUE(seenInAwake.empty());
    }
    EXPECT_EQ(seenInAwake, "set by the builder");
}

TEST_F(LifecycleTest, InactiveObjectWakesOnFirstActivationAndChildrenFollowParent) {
    auto& parent = scene().CreateObject("parent");
    parent.SetActive(false);
    auto& child = scene().CreateObject("child", &parent.transform());
    child.AddComponent<Recorder>(journal, "child");
    EXPECT_TRUE(journal.empty());
    EXPECT_FALSE(child.activeInHierarchy());
    EXPECT_TRUE(child.activeSelf());

    parent.SetActive(true);
    EXPECT_EQ(journal, (Journal{"child.Awake", "child.OnEnable"}));
    journal.clear();
    parent.SetActive(false);
    parent.SetActive(true);
    EXPECT_EQ(journal, (Journal{"child.OnDisable", "child.OnEnable"}));
}

TEST_F(LifecycleTest, DisabledComponentIsAwakeButNotUpdated) {
    auto& object = scene().CreateObject("o");
    auto& recorder = object.AddComponent<Recorder>(journal, "o");
    recorder.SetEnabled(false);
    Frames(2);
    EXPECT_EQ(recorder.updates, 0);
    EXPECT_EQ(journal, (Journal{"o.Awake", "o.OnEnable", "o.OnDisable"}));
    recorder.SetEnabled(true);
    Frames(1);
    EXPECT_EQ(recorder.updates, 1);
}

TEST_F(LifecycleTest, DestructionIsDeferredToTheEndOfTheFrame) {
    auto& parent = scene().CreateObject("parent");
    parent.AddComponent<Recorder>(journal, "parent");
    auto& child = scene().CreateObject("child", &parent.transform());
    auto& childRecorder = child.AddComponent<Recorder>(journal, "child");
    engine::Ref<Recorder> ref(&childRecorder);
    engine::Ref<engine::SceneObject> objectRef(&child);
    Frames(1);
    journal.clear();

    scene().Destroy(parent);
    EXPECT_TRUE(ref);  // still there until the frame ends
    EXPECT_TRUE(parent.destroyed());
    Frames(1);
    EXPECT_EQ(journal, (Journal{"parent.Update", "child.Update", "parent.LateUpdate",
                                "child.LateUpdate", "parent.OnDisable", "parent.OnDestroy",
                                "child.OnDisable", "child.OnDestroy"}));
    EXPECT_FALSE(ref);
    EXPECT_FALSE(objectRef);
    EXPECT_EQ(scene().FindIncludingInactive("child"), nullptr);
}

TEST_F(LifecycleTest, PauseAndFocusReachActiveComponents) {
    scene().CreateObject("o").AddComponent<Recorder>(journal, "o");
    auto& hidden = scene().CreateObject("hidden");
    hidden.AddComponent<Recorder>(journal, "hidden");
    hidden.SetActive(false);
    journal.clear();
    engine_->SetPaused(true);
    engine_->SetFocused(false);
    engine_->SetFocused(true);
    engine_->SetPaused(false);
    EXPECT_EQ(journal, (Journal{"o.Pause", "o.Blur", "o.Focus", "o.Resume"}));
}

TEST_F(LifecycleTest, FindSkipsInactiveObjectsUnlessAsked) {
    auto& object = scene().CreateObject("Target");
    object.SetActive(false);
    EXPECT_EQ(scene().Find("Target"), nullptr);
    EXPECT_EQ(scene().FindIncludingInactive("Target"), &object);
    object.SetActive(true);
    EXPECT_EQ(scene().Find("Target"), &object);
}

}  // namespace
