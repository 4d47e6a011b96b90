/*
 * Presses keys on the headless platform and checks which observers InputManager notifies, how
 * often and in what order. An entry pairs a one-shot key control with a list of InputContainer
 * slots, and each slot leads to an observer. The observers append to one shared list, so a single
 * comparison covers both the calls and their order. The last tests look at the slot itself, which
 * can be filled and read either as an engine object or as the observer interface.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "engine/input/Input.h"
#include "engine/input/KeyCode.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "game/input/InputManager.h"

namespace Trickfield {
namespace {

// Everything the observers heard, in order: "<observer name>:<key code>".
using Heard = std::vector<std::string>;

// Being both a component and an observer, it can fill a slot as an object and still be reached
// through the interface. The heard pointer must be set before the first Notify, which Observer()
// takes care of.
struct RecordingObserver : engine::Component, IInputObserver {
    Heard* heard = nullptr;
    void Notify(int keyCode) override {
        heard->push_back(gameObject().name() + ":" + std::to_string(keyCode));
    }
};

// An observer that is no engine component, so a slot holding it has a result but no object.
struct PlainObserver : IInputObserver {
    Heard* heard = nullptr;
    void Notify(int keyCode) override { heard->push_back("plain:" + std::to_string(keyCode)); }
};

// A component without the observer interface, used to fill a slot with the wrong kind of object.
struct NotAnObserver : engine::Component {};

class InputManagerTest : public EngineFixture {
protected:
    // The scene owns the component; the name given here is what appears before the colon in the
    // recorded text.
    RecordingObserver& Observer(const std::string& name) {
        auto& observer = scene().CreateObject(name).AddComponent<RecordingObserver>();
        observer.heard = &heard_;
        return observer;
    }

    // Builds an entry that has a key. A default-constructed InputControls leaves oneShotControl
    // empty, and one test relies on that.
    InputManager::InputControls Entry(int keyCode, std::vector<InputContainer> observers) {
        InputManager::InputControls entry;
        entry.oneShotControl.emplace(services().input(), keyCode);
        entry.observers = std::move(observers);
        return entry;
    }

    InputManager& Manager() {
        return scene().CreateObject("InputManager").AddComponent<InputManager>();
    }

    Heard heard_;
};

TEST_F(InputManagerTest, HeldKeyNotifiesOnceInTheFrameItGoesDown) {
    auto& manager = Manager();
    manager.inputControls.push_back(
        Entry(engine::KeyCode::Escape, {InputContainer(&Observer("screens"))}));

    Frames(1);
    platform_->PressKey(engine::KeyCode::Escape);
    // The key stays down for all four frames, yet one notification is expected, because the
    // control answers to the key going down and not to its being held.
    Frames(4);
    EXPECT_EQ(heard_, (Heard{"screens:27"}));

    platform_->ReleaseKey(engine::KeyCode::Escape);
    Frames(1);
    platform_->PressKey(engine::KeyCode::Escape);
    Frames(1);
    EXPECT_EQ(heard_, (Heard{"screens:27", "screens:27"}));
}

TEST_F(InputManagerTest, NotifiesEntriesAndTheirObserversInConfiguredOrder) {
    auto& screens = Observer("screens");
    auto& popups = Observer("popups");
    auto& console = Observer("console");
    // The slot keeps a pointer to this local object, so it has to outlive the frames that may
    // notify it.
    PlainObserver plain;
    plain.heard = &heard_;
    InputContainer plainSlot;
    plainSlot.SetResult(&plain);

    auto& manager = Manager();
    manager.inputControls.push_back(
        Entry(engine::KeyCode::Escape, {InputContainer(&popups), InputContainer(&screens)}));
    manager.inputControls.push_back(Entry(engine::KeyCode::BackQuote, {InputContainer(&console)}));
    // A second entry for the same key, placed after the BackQuote one. On Escape its observer is
    // heard after both observers of the first entry, so a match does not end the walk through the
    // entries.
    manager.inputControls.push_back(Entry(engine::KeyCode::Escape, {plainSlot}));

    platform_->PressKey(engine::KeyCode::Escape);
    Frames(1);
    EXPECT_EQ(heard_, (Heard{"popups:27", "screens:27", "plain:27"}));

    // Escape has not been released at this point, and its observers still stay silent while
    // BackQuote reaches the console.
    heard_.clear();
    platform_->PressKey(engine::KeyCode::BackQuote);
    Frames(1);
    EXPECT_EQ(heard_, (Heard{"console:96"}));
}

TEST_F(InputManagerTest, EmptyEntriesAndSlotsAreSkippedAndAWrongObjectIsReported) {
    auto& screens = Observer("screens");
    auto& wrong = scene().CreateObject("notAnObserver").AddComponent<NotAnObserver>();
    auto& gone = Observer("gone");

    auto& manager = Manager();
    manager.inputControls.emplace_back();  // no key at all
    // The good observer comes last on purpose: it is heard only if the empty, wrong and destroyed
    // slots before it are passed over without ending the loop.
    manager.inputControls.push_back(
        Entry(engine::KeyCode::Escape, {InputContainer(), InputContainer(&wrong),
                                        InputContainer(&gone), InputContainer(&screens)}));

    // The destroyed observer's slot is read once while it lives, so the cache is exercised too.
    platform_->PressKey(engine::KeyCode::Escape);
    Frames(1);
    EXPECT_EQ(heard_, (Heard{"gone:27", "screens:27"}));

    heard_.clear();
    // The log is emptied so that the count below covers just the frames from here on. The single
    // line expected there names the wrong object, which means the empty slot and the destroyed
    // observer are skipped silently.
    logLines_.clear();
    scene().Destroy(gone.gameObject());
    Frames(1);
    platform_->PressKey(engine::KeyCode::Escape);
    Frames(1);
    EXPECT_EQ(heard_, (Heard{"screens:27"}));
    ASSERT_EQ(logLines_.size(), 1u);
    EXPECT_NE(logLines_[0].find("notAnObserver"), std::string::npos) << logLines_[0];
}

// Needs no scene, because neither an empty slot nor a plain observer involves an engine object.
TEST(InputContainerTest, ObjectAndResultAreTwoViewsOfTheSameSlot) {
    PlainObserver plain;
    InputContainer plainSlot;
    plainSlot.SetResult(&plain);
    EXPECT_EQ(plainSlot.Result(), &plain);
    EXPECT_EQ(plainSlot.Object(), nullptr);  // not an engine object

    InputContainer empty;
    EXPECT_EQ(empty.Result(), nullptr);
    EXPECT_EQ(empty.Object(), nullptr);
    EXPECT_EQ(empty.ResultType, "IInputObserver");
}

TEST_F(InputManagerTest, ContainerGivenAnObserverComponentExposesItAsItsObject) {
    auto& screens = Observer("screens");
    InputContainer slot;
    slot.SetResult(&screens);
    EXPECT_EQ(slot.Object(), &screens);
    EXPECT_EQ(slot.Result(), &screens);

    auto& other = Observer("other");
    // The result was already read for the first observer, so this also checks that a new object
    // replaces it instead of leaving the old one in place.
    slot.SetObject(&other);
    EXPECT_EQ(slot.Result(), &other);
}

}  // namespace
}  // namespace Trickfield
