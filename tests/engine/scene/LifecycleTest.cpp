/*
 * Checks the order and number of the calls a component gets as its object is created, switched on
 * and off, updated and destroyed. Recorder components append each call to one shared journal,
 * which the tests compare with an expected list, mostly after clearing out the entries left by
 * their setup. On an active object AddComponent wakes and enables the component at once, while
 * Start waits for the next frame; an inactive object or an open batch holds the waking back.
 * Several tests rely on that delay to fill in a component's fields before its hooks read them.
 */
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Ref.h"

namespace {

// Writes every lifecycle call into a shared journal as "<tag>.<hook>".
class Recorder : public engine::Component {
public:
    // The journal is held by reference, so recorders on different objects write into one list and
    // the order between objects can be checked too.
    Recorder(std::vector<std::string>& journal, std::string tag)
        : journal_(journal), tag_(std::move(tag)) {}

    // Counts the updates apart from the journal, so it keeps its value when a test clears the
    // journal.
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
    // One hook with a flag becomes two journal entries, so a pause and a resume can be told apart
    // in the expected lists.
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
    // Both hooks have run inside AddComponent, before any frame: a is fully enabled before b is
    // even created.
    EXPECT_EQ(journal, (Journal{"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable"}));
    journal.clear();
    Frames(2);
    // Work goes phase by phase, not object by object: both Starts, both Updates, then both
    // LateUpdates. The second frame has no Start, since that runs once per component.
    EXPECT_EQ(journal,
              (Journal{"a.Start", "b.Start", "a.Update", "b.Update", "a.LateUpdate", "b.LateUpdate",
                       "a.Update", "b.Update", "a.LateUpdate", "b.LateUpdate"}));
}

TEST_F(LifecycleTest, BatchWakesComponentsAfterTheBuilderHasFinished) {
    std::string seenInAwake;
    // Awake writes through `out`, which is null until the builder sets it. Without the batch,
    // AddComponent would call Awake at once and dereference the null pointer.
    struct Reader : engine::Component {
        std::string* out = nullptr;
        std::string value;
        void Awake() override { *out = value; }
    };
    {
        // The batch ends when this variable leaves its scope, and the waking takes place there.
        // The closing brace is therefore part of the test.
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
    // The child is active in itself but sits under an inactive parent, so adding the component
    // calls nothing yet.
    child.AddComponent<Recorder>(journal, "child");
    EXPECT_TRUE(journal.empty());
    EXPECT_FALSE(child.activeInHierarchy());
    EXPECT_TRUE(child.activeSelf());

    parent.SetActive(true);
    EXPECT_EQ(journal, (Journal{"child.Awake", "child.OnEnable"}));
    journal.clear();
    // Awake belongs to the first activation alone; switching off and on again gives just the
    // OnDisable and OnEnable pair.
    parent.SetActive(false);
    parent.SetActive(true);
    EXPECT_EQ(journal, (Journal{"child.OnDisable", "child.OnEnable"}));
}

TEST_F(LifecycleTest, DisabledComponentIsAwakeButNotUpdated) {
    auto& object = scene().CreateObject("o");
    auto& recorder = object.AddComponent<Recorder>(journal, "o");
    // The component was already woken and enabled by AddComponent, so disabling it adds OnDisable.
    // Start is missing from the expected journal because no frame has passed while it was enabled.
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
    // These references turn false once their target is gone, so they can be tested after the
    // destruction, when `child` and `childRecorder` must no longer be touched.
    engine::Ref<Recorder> ref(&childRecorder);
    engine::Ref<engine::SceneObject> objectRef(&child);
    Frames(1);
    journal.clear();

    // Destroy marks the parent at once but leaves it in place. The frame that follows still gives
    // parent and child their Update and LateUpdate, and then takes them down object by object,
    // parent first, each with OnDisable before OnDestroy.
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

// A child moved out of a doomed parent before the frame ends still goes with it: an object that
// reads as destroyed must not linger, hidden from Find, with its components still updating.
TEST_F(LifecycleTest, ChildMovedOutOfADestroyedParentIsStillDestroyed) {
    auto& parent = scene().CreateObject("parent");
    auto& child = scene().CreateObject("child", &parent.transform());
    child.AddComponent<Recorder>(journal, "child");
    engine::Ref<engine::SceneObject> childRef(&child);
    Frames(1);

    scene().Destroy(parent);
    // Now the child is a root of the scene, outside the branch being destroyed. It must keep the
    // mark it got through its parent, or the end of the frame would pass it by.
    child.transform().SetParent(nullptr, false);
    EXPECT_TRUE(child.destroyed());
    Frames(1);
    EXPECT_FALSE(childRef);
    EXPECT_EQ(scene().FindIncludingInactive("child"), nullptr);
    // The child had become a root, so a survivor would show up in this list.
    EXPECT_TRUE(scene().Roots().empty());
    EXPECT_EQ(journal.back(), "child.OnDestroy");
}

// A component that turns its object back on while it is being turned off: the object ends active,
// and its children must follow that final state.
TEST_F(LifecycleTest, ReactivationInsideOnDisableKeepsChildrenActive) {
    struct Stubborn : engine::Component {
        // This runs inside the outer SetActive(false). When that outer call goes on, the object is
        // active again, and it must not switch off the children on the strength of its original
        // argument.
        void OnDisable() override { gameObject().SetActive(true); }
    };
    auto& parent = scene().CreateObject("parent");
    parent.AddComponent<Stubborn>();
    auto& child = scene().CreateObject("child", &parent.transform());
    auto& recorder = child.AddComponent<Recorder>(journal, "child");
    Frames(1);

    parent.SetActive(false);
    // The flags are read after both nested calls have returned, so they show the state that was
    // settled on in the end.
    EXPECT_TRUE(parent.activeInHierarchy());
    EXPECT_TRUE(child.activeInHierarchy());
    EXPECT_TRUE(recorder.isActiveAndEnabled());
}

// A component that adds a sibling while its object is being switched on: the newcomer is woken
// and enabled once, not a second time by the activation pass that is still going on.
TEST_F(LifecycleTest, ComponentAddedDuringActivationIsEnabledOnce) {
    struct AddsSibling : engine::Component {
        Journal* journal = nullptr;
        void OnEnable() override {
            // The count includes this component, so a sibling is added just while it is alone. A
            // later OnEnable finds two components and adds nothing.
            if (gameObject().components().size() == 1) {
                gameObject().AddComponent<Recorder>(*journal, "added");
            }
        }
    };
    auto& object = scene().CreateObject("o");
    object.SetActive(false);
    // The pointer is set after AddComponent, which works because the object is inactive. On an
    // active one OnEnable would already have run with a null journal.
    object.AddComponent<AddsSibling>().journal = &journal;
    object.SetActive(true);
    // The new recorder is woken and enabled within AddComponent. If the activation pass then took
    // it for one still to be enabled, a second "added.OnEnable" would follow.
    EXPECT_EQ(journal, (Journal{"added.Awake", "added.OnEnable"}));
}

// A builder's component that instantiates a prefab while it wakes (a list filling its rows): the
// prefab's own batch ends inside that Awake, and must neither enable the waking component early
// nor wake the builder's later components out of turn.
TEST_F(LifecycleTest, PrefabInstantiatedInAwakeDuringABuildKeepsTheOrder) {
    struct FillsRows : Recorder {
        using Recorder::Recorder;
        // Assigned by the builder after AddComponent, so it is filled in time only because the
        // batch holds Awake back.
        engine::Prefab row;
        void Awake() override {
            // Noted before the prefab is built, so that "list.Awake" stands ahead of the row's
            // entries in the journal.
            Recorder::Awake();
            row.Instantiate(gameObject().scene(), &transform());
        }
    };
    const engine::Prefab row(
        "row", [this](engine::SceneObject& root) { root.AddComponent<Recorder>(journal, "row"); });
    {
        auto batch = scene().BeginBatch();
        scene().CreateObject("list").AddComponent<FillsRows>(journal, "list").row = row;
        scene().CreateObject("later").AddComponent<Recorder>(journal, "later");
    }
    // The row is woken and enabled completely inside the list's Awake. The list gets its own
    // OnEnable after that Awake has returned, and "later" is not touched until the list is done.
    EXPECT_EQ(journal, (Journal{"list.Awake", "row.Awake", "row.OnEnable", "list.OnEnable",
                                "later.Awake", "later.OnEnable"}));
}

// A parent that, as it is switched on, works on its child: starts a routine there, and optionally
// switches the child off again or turns on one of the child's components.
struct Starter : Recorder {
    using Recorder::Recorder;
    engine::Component* child = nullptr;
    bool childSeenActive = false;
    bool routineStarted = false;
    bool switchChildOff = false;
    engine::Component* enableOnChild = nullptr;

    // Never ends by itself, so it stops ticking only when something stops it. The journal is kept
    // as a reference in the coroutine's frame and must stay alive as long as the routine can run.
    static engine::Routine Ticks(Journal& journal) {
        for (;;) {
            journal.push_back("child.tick");
            co_await engine::NextFrame();
        }
    }

protected:
    // The order matters: the child's state is read first, then the routine is started, and
    // switching the child off comes last. That way the routine has already ticked once when the
    // child goes inactive, and the test can watch it stop.
    void OnEnable() override {
        Recorder::OnEnable();
        childSeenActive = child->gameObject().activeInHierarchy();
        // The handle converts to false when the routine was refused. The first "child.tick" is
        // written during this call, since a routine runs at once up to its first wait.
        routineStarted = static_cast<bool>(child->StartRoutine(Ticks(*journal_)));
        if (enableOnChild != nullptr) {
            enableOnChild->SetEnabled(true);
        }
        if (switchChildOff) {
            child->gameObject().SetActive(false);
        }
    }

public:
    // A pointer of its own, because the base class keeps its journal private.
    Journal* journal_ = nullptr;
};

class ParentOnEnableTest : public LifecycleTest {
protected:
    // The objects are created in the order in which the members are declared, and each needs the
    // one before it as its parent. Reordering the declarations would use a reference before it is
    // bound.
    ParentOnEnableTest()
        : parent(scene().CreateObject("parent")),
          child(scene().CreateObject("child", &parent.transform())),
          grandChild(scene().CreateObject("grandChild", &child.transform())) {
        // Switched off before any component is added, so nothing wakes until a test activates the
        // parent. By then `starter` has its pointers, which its OnEnable uses without checking
        // them, and the test has set its options.
        parent.SetActive(false);
        starter = &parent.AddComponent<Starter>(journal, "parent");
        starter->journal_ = &journal;
        starter->child = &child.AddComponent<Recorder>(journal, "child");
        grandChild.AddComponent<Recorder>(journal, "grandChild");
    }

    engine::SceneObject& parent;
    engine::SceneObject& child;
    engine::SceneObject& grandChild;
    Starter* starter = nullptr;
};

TEST_F(ParentOnEnableTest, ChildrenAreActiveAlreadyAndTakeARoutineFromTheirParent) {
    parent.SetActive(true);
    EXPECT_TRUE(starter->childSeenActive);
    EXPECT_TRUE(starter->routineStarted);
    // The message is built only when the check fails, so front() is not called on an empty list.
    EXPECT_TRUE(errorLines_.empty()) << errorLines_.front();
    // The calls still come parent first, then down the branch, each once.
    EXPECT_EQ(journal, (Journal{"parent.Awake", "parent.OnEnable", "child.tick", "child.Awake",
                                "child.OnEnable", "grandChild.Awake", "grandChild.OnEnable"}));
    // Drops the tick made at the start, so the count that follows is that of a single frame.
    journal.clear();
    Frames(1);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "child.tick"), 1);
}

TEST_F(ParentOnEnableTest, AChildSwitchedOffThereIsNeverEnabledNorDisabledAndItsRoutineStops) {
    starter->switchChildOff = true;
    parent.SetActive(true);
    EXPECT_TRUE(starter->routineStarted);
    EXPECT_FALSE(child.activeInHierarchy());
    EXPECT_FALSE(grandChild.activeInHierarchy());
    // The activation had not reached the child when it was switched off, so neither it nor the
    // grandchild was woken. With no OnEnable before, there is no OnDisable either.
    EXPECT_EQ(journal, (Journal{"parent.Awake", "parent.OnEnable", "child.tick"}));
    Frames(2);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "child.tick"), 1)
        << "the routine has stopped";

    journal.clear();
    child.SetActive(true);
    // This is the child's first real activation, hence the Awake entries. No "child.tick" appears:
    // the stopped routine does not come back with its object.
    EXPECT_EQ(journal, (Journal{"child.Awake", "child.OnEnable", "grandChild.Awake",
                                "grandChild.OnEnable"}));
}

TEST_F(ParentOnEnableTest, AChildComponentTurnedOnThereIsEnabledOnce) {
    auto& late = child.AddComponent<Recorder>(journal, "late");
    // Disabled while the branch is inactive and thus before it was ever woken. The parent's
    // OnEnable turns it on in the middle of the activation, where both that call and the pass
    // still to come could enable it.
    late.SetEnabled(false);
    starter->enableOnChild = &late;
    journal.clear();
    parent.SetActive(true);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "late.OnEnable"), 1) << journal.size();
    // The pass carries on past the child and finishes with the grandchild.
    EXPECT_EQ(journal.back(), "grandChild.OnEnable");
}

TEST_F(LifecycleTest, PauseAndFocusReachActiveComponents) {
    scene().CreateObject("o").AddComponent<Recorder>(journal, "o");
    auto& hidden = scene().CreateObject("hidden");
    hidden.AddComponent<Recorder>(journal, "hidden");
    hidden.SetActive(false);
    // Switching the object off has just written "hidden.OnDisable", which is not what is being
    // tested.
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
    // The plain search reports nothing for an inactive object, though the object exists and the
    // wider search returns it.
    EXPECT_EQ(scene().Find("Target"), nullptr);
    EXPECT_EQ(scene().FindIncludingInactive("Target"), &object);
    object.SetActive(true);
    EXPECT_EQ(scene().Find("Target"), &object);
}

}  // namespace
