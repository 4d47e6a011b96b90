#pragma once

#include <optional>
#include <string_view>

#include "engine/runtime/PerEngine.h"
#include "engine/scene/Component.h"
#include "game/analytics/AnalyticsSdk.h"

namespace engine {
class Engine;
}  // namespace engine

namespace Trickfield {

class AnalyticsSdk;

// The one way the screens report page views and button taps. It lives on its own object that
// survives scene changes, and it switches lifecycle collection off while the app is paused or
// the manager is disabled.
class AdobeAnalyticsManager : public engine::Component {
public:
    // The manager, created on the first call (on an object named "AdobeAnalyticsManager").
    static AdobeAnalyticsManager& GetInstance(engine::Engine& engine);

    // A page view of {contentId: contentVal}, under the state name given, or "page_viewed".
    void OnTrackStateClicked(std::string_view contentId, std::string_view contentVal,
                             std::optional<std::string_view> contentState = std::nullopt);
    // A button tap of {contentId: contentVal}, as "button_tapped".
    void OnTrackActionClicked(std::string_view contentId, std::string_view contentVal);

    void RequestTrackState(std::string_view state, const ContextData& contextData = {});
    void RequestTrackAction(std::string_view action, const ContextData& contextData = {});

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnApplicationPause(bool paused) override;
    void OnDestroy() override;

private:
    AnalyticsSdk& sdk() const;

    // Each engine's own manager.
    static inline engine::PerEngine<AdobeAnalyticsManager*> _instance{nullptr};
};

}  // namespace Trickfield
