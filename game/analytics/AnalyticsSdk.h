#pragma once

#include <map>
#include <string>
#include <string_view>

namespace Trickfield {

// What an analytics event carries besides its name: text keys to text values.
using ContextData = std::map<std::string, std::string>;

// The analytics service as the game uses it. Every call is fire-and-forget: the game never waits
// for or reads a result.
class AnalyticsSdk {
public:
    virtual ~AnalyticsSdk() = default;

    // Hands the running app to the service, once, before anything else.
    virtual void SetContext() = 0;
    // Starts (or resumes) counting the app's sessions and launches.
    virtual void CollectLifecycleData() = 0;
    virtual void PauseCollectingLifecycleData() = 0;
    // A page view.
    virtual void TrackState(std::string_view state, const ContextData& contextData) = 0;
    // A button tap.
    virtual void TrackAction(std::string_view action, const ContextData& contextData) = 0;
};

}  // namespace Trickfield
