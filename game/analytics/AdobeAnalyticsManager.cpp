/*
 * Turns the screens' page views and button taps into calls on the engine's analytics SDK, and
 * tells that SDK when to collect lifecycle data. The OnTrack methods pack one id and its value
 * into context data and go through the Request methods, which log and then pass the event on. The
 * component callbacks send the context and start or pause the collection.
 */
#include "game/analytics/AdobeAnalyticsManager.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "game/analytics/AnalyticsService.h"
#include "game/core/ConstantStorage.h"

namespace Trickfield {

AdobeAnalyticsManager& AdobeAnalyticsManager::GetInstance(engine::Engine& engine) {
    // A reference to the engine's own slot, so that the assignment below fills the slot itself and
    // later calls find the same manager.
    AdobeAnalyticsManager*& instance = _instance.of(engine);
    if (instance == nullptr) {
        engine::SceneObject& object = engine.scene().CreateObject("AdobeAnalyticsManager");
        instance = &object.AddComponent<AdobeAnalyticsManager>();
        engine.scene().DontDestroyOnLoad(object);
    }
    return *instance;
}

void AdobeAnalyticsManager::OnTrackStateClicked(std::string_view contentId,
                                                std::string_view contentVal,
                                                std::optional<std::string_view> contentState) {
    // The default replaces only a missing state; an empty string passed in is sent as it is.
    RequestTrackState(contentState.value_or(ConstantStorage::pageViewed),
                      ContextData{{std::string(contentId), std::string(contentVal)}});
}

void AdobeAnalyticsManager::OnTrackActionClicked(std::string_view contentId,
                                                 std::string_view contentVal) {
    RequestTrackAction(ConstantStorage::buttonTapped,
                       ContextData{{std::string(contentId), std::string(contentVal)}});
}

void AdobeAnalyticsManager::RequestTrackState(std::string_view state,
                                              const ContextData& contextData) {
    log().Debug("<color=green>Send Track state</color>");
    sdk().TrackState(state, contextData);
}

void AdobeAnalyticsManager::RequestTrackAction(std::string_view action,
                                               const ContextData& contextData) {
    log().Debug("<color=red>Send Track action</color>");
    sdk().TrackAction(action, contextData);
}

void AdobeAnalyticsManager::Awake() {
    sdk().SetContext();
}

void AdobeAnalyticsManager::OnEnable() {
    sdk().CollectLifecycleData();
}

void AdobeAnalyticsManager::OnDisable() {
    sdk().PauseCollectingLifecycleData();
}

void AdobeAnalyticsManager::OnApplicationPause(bool paused) {
    if (paused) {
        sdk().PauseCollectingLifecycleData();
    } else {
        sdk().CollectLifecycleData();
    }
}

void AdobeAnalyticsManager::OnDestroy() {
    // Clears the slot only when it holds this object, so that destroying another manager leaves
    // the registered one in place. Once cleared, the next GetInstance creates a new manager.
    if (_instance.of(engine()) == this) {
        _instance.of(engine()) = nullptr;
    }
}

AnalyticsSdk& AdobeAnalyticsManager::sdk() const {
    return services().Service<AnalyticsService>().sdk();
}

}  // namespace Trickfield
