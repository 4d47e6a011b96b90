/*
 * Checks that the analytics manager comes into being on first use and passes page views, taps and
 * lifecycle changes on to AnalyticsService, and that the service's file queue keeps them. The
 * first fixture puts an AnalyticsRecorder into the service and compares the calls it collected;
 * the second leaves the queue in place and reads its JSON lines back from disk. Creating the
 * manager itself sends two events, a context and a lifecycle start, so they come before the first
 * report in either form.
 */
#include "game/analytics/AdobeAnalyticsManager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "EngineFixture.h"
#include "engine/core/IsoTime.h"
#include "engine/core/Log.h"
#include "engine/core/ManualClock.h"
#include "engine/runtime/Engine.h"
#include "game/analytics/AnalyticsQueueFile.h"
#include "game/analytics/AnalyticsRecorder.h"
#include "game/analytics/AnalyticsService.h"

namespace Trickfield {
namespace {

using Kind = AnalyticsRecorder::Kind;
using Call = AnalyticsRecorder::Call;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The tests reach the manager through analytics() and see its effect in recorder_->calls, or in
// the log lines the base fixture collects.
class AdobeAnalyticsManagerTest : public EngineFixture {
protected:
    AdobeAnalyticsManagerTest() {
        // Has to be in place before the first call of analytics(), or the context and lifecycle
        // start sent on creation would go elsewhere. The service owns the recorder; the raw
        // pointer is for reading its calls.
        auto recorder = std::make_unique<AnalyticsRecorder>();
        recorder_ = recorder.get();
        services().Service<AnalyticsService>().Use(std::move(recorder));
    }

    // Asks for the instance anew each time, because a destroyed manager is replaced and an old
    // reference would then be dead.
    AdobeAnalyticsManager& analytics() { return AdobeAnalyticsManager::GetInstance(*engine_); }

    int ManagerObjects() {
        int count = 0;
        for (const auto& object : scene().objects()) {
            // A destroyed object can still be in the scene's list, so it is left out of the count.
            count += !object->destroyed() && object->name() == "AdobeAnalyticsManager" ? 1 : 0;
        }
        return count;
    }

    AnalyticsRecorder* recorder_ = nullptr;
};

TEST_F(AdobeAnalyticsManagerTest, TheFirstReportCreatesTheOneManagerThatOutlivesSceneChanges) {
    EXPECT_EQ(ManagerObjects(), 0);
    AdobeAnalyticsManager& first = analytics();
    EXPECT_EQ(&analytics(), &first);
    EXPECT_EQ(ManagerObjects(), 1);
    EXPECT_EQ(first.gameObject().name(), "AdobeAnalyticsManager");

    // The manager has to count as persistent to survive this. The two recorded calls checked below
    // also show that it was neither created again nor restarted.
    scene().Clear(/*keepPersistent=*/true);
    EXPECT_EQ(&analytics(), &first);
    EXPECT_EQ(ManagerObjects(), 1);
    // Created, then enabled: the context goes to the service before lifecycle collection starts.
    EXPECT_THAT(recorder_->calls,
                ElementsAre(Call{Kind::Context, "", {}}, Call{Kind::LifecycleStart, "", {}}));
}

TEST_F(AdobeAnalyticsManagerTest, ADestroyedManagerIsReplacedByAFreshOne) {
    AdobeAnalyticsManager* first = &analytics();
    scene().Destroy(first->gameObject());
    // Lets the destruction run its course before a report asks for a manager again.
    Frames(1);
    analytics().OnTrackActionClicked("mainmenu", "settings");
    EXPECT_EQ(ManagerObjects(), 1);
    // Just the last call is compared, since those from creating the managers come before it.
    EXPECT_EQ(recorder_->calls.back(),
              (Call{Kind::Action, "button_tapped", {{"mainmenu", "settings"}}}));
}

TEST_F(AdobeAnalyticsManagerTest, PageViewsAndTapsCarryOneContextEntryUnderTheirNames) {
    analytics().OnTrackStateClicked("mainmenu", "");
    // The first two arguments become the key and value of the context entry. A third one, when
    // given, replaces "page_viewed" as the name of the event.
    analytics().OnTrackStateClicked("practice_trick", "fail_11", "try_again");
    analytics().OnTrackActionClicked("practice_trick", "practice_flaming hoop_3");

    // Skips the context and lifecycle start that the first report caused by creating the manager.
    std::vector<Call> events(recorder_->calls.begin() + 2, recorder_->calls.end());
    EXPECT_THAT(events, ElementsAre(Call{Kind::State, "page_viewed", {{"mainmenu", ""}}},
                                    Call{Kind::State, "try_again", {{"practice_trick", "fail_11"}}},
                                    Call{Kind::Action,
                                         "button_tapped",
                                         {{"practice_trick", "practice_flaming hoop_3"}}}));
    EXPECT_THAT(logLines_, Contains("<color=green>Send Track state</color>").Times(2));
    EXPECT_THAT(logLines_, Contains("<color=red>Send Track action</color>").Times(1));
}

TEST_F(AdobeAnalyticsManagerTest, LifecycleCollectionFollowsTheAppAndTheManager) {
    AdobeAnalyticsManager& manager = analytics();
    // Drops the calls made on creation, so that exactly the four caused below remain: pausing the
    // app and disabling the manager each pause collection, and undoing either starts it again.
    recorder_->calls.clear();

    engine_->SetPaused(true);
    engine_->SetPaused(false);
    manager.SetEnabled(false);
    manager.SetEnabled(true);

    EXPECT_THAT(
        recorder_->calls,
        ElementsAre(Call{Kind::LifecyclePause, "", {}}, Call{Kind::LifecycleStart, "", {}},
                    Call{Kind::LifecyclePause, "", {}}, Call{Kind::LifecycleStart, "", {}}));
}

// Without a recorder in place the events queue up in the data folder, one JSON line each.
class AnalyticsQueueFileTest : public EngineFixture {};

TEST_F(AnalyticsQueueFileTest, EveryCallBecomesOneLineInTheDataFolder) {
    const auto at = std::chrono::system_clock::time_point{} + std::chrono::hours(24 * 20000);
    // The clock stands still at 20000 days after the epoch. It is set before the manager exists
    // because the context line, written on creation, carries a time too.
    engine_->SetClock(std::make_unique<engine::ManualClock>(at));

    AdobeAnalyticsManager::GetInstance(*engine_).OnTrackStateClicked("settings", "");
    AdobeAnalyticsManager::GetInstance(*engine_).OnTrackActionClicked("settings", "help");
    engine_->SetPaused(true);

    // Read while the queue is still in use, so each event must already have reached the disk when
    // its call returns.
    std::ifstream in(dataFolder_.path() / AnalyticsQueueFile::fileName);
    std::vector<nlohmann::json> lines;
    for (std::string line; std::getline(in, line);) {
        lines.push_back(nlohmann::json::parse(line));
    }
    const auto Line = [&](const char* kind, const char* name, nlohmann::json context) {
        // The expected time goes through the same local formatting as the code under test, so the
        // result does not depend on the machine's time zone.
        return nlohmann::json{{"time", engine::FormatIsoLocalTime(at)},
                              {"kind", kind},
                              {"name", name},
                              {"context", std::move(context)}};
    };
    // An explicit empty object: a default json value would be null and would not equal the {} in
    // the file.
    const auto none = nlohmann::json::object();
    EXPECT_THAT(lines, ElementsAre(Line("context", "", none), Line("lifecycleStart", "", none),
                                   Line("state", "page_viewed", {{"settings", ""}}),
                                   Line("action", "button_tapped", {{"settings", "help"}}),
                                   Line("lifecyclePause", "", none)));
}

TEST_F(AnalyticsQueueFileTest, AQueueKeptApartTakesTheEventsLeftInTheDataFolder) {
    const auto earlier = dataFolder_.path() / AnalyticsQueueFile::fileName;
    // The temporary stream closes at the end of this statement, so the old event is on disk before
    // the queue moves.
    std::ofstream(earlier) << R"({"time": "t", "kind": "state", "name": "old", "context": {}})"
                           << "\n";
    const auto apart = dataFolder_.path() / "queue";
    EXPECT_TRUE(engine_->Service<AnalyticsService>().KeepQueueIn(apart));
    EXPECT_FALSE(engine_->Service<AnalyticsService>().KeepQueueIn(apart)) << "moved once";

    AdobeAnalyticsManager::GetInstance(*engine_).OnTrackStateClicked("settings", "");

    // The old file is gone and its event stands first in the new one, ahead of those sent after
    // the move.
    EXPECT_FALSE(std::filesystem::exists(earlier));
    const AnalyticsQueueFile::Contents contents =
        AnalyticsQueueFile::Read(apart / AnalyticsQueueFile::fileName);
    std::vector<std::string> kinds;
    for (const auto& event : contents.events) {
        // Context and lifecycle events have an empty name, so their kind stands in to tell them
        // apart.
        kinds.push_back(event["name"] == "" ? event["kind"].get<std::string>()
                                            : event["name"].get<std::string>());
    }
    EXPECT_THAT(kinds, ElementsAre("old", "context", "lifecycleStart", "page_viewed"));
}

TEST_F(AnalyticsQueueFileTest, AQueueThatCannotBeWrittenIsReportedWithTheEvent) {
    // A folder where the file should be makes every append fail.
    const auto blocked = dataFolder_.path() / "blocked";
    std::filesystem::create_directories(blocked);
    // Built directly and not through the service, so that its path can be chosen to fail.
    AnalyticsQueueFile queue(
        blocked, [] { return std::chrono::system_clock::now(); }, services().log());
    queue.TrackAction("button_tapped", {{"mainmenu", "perform"}});
    ASSERT_FALSE(logLines_.empty());
    EXPECT_THAT(logLines_.back(), ::testing::HasSubstr("could not add an event"));
    // "perform" is the context's value, so the log line holds the event's content as well as the
    // failure, and a lost event can still be read there.
    EXPECT_THAT(logLines_.back(), ::testing::HasSubstr("perform"));
}

}  // namespace
}  // namespace Trickfield
