#pragma once

#include <functional>

namespace Trickfield {

// Something that plays when a screen comes up and can be stopped again.
class ITransition {
public:
    virtual ~ITransition() = default;
    virtual void Activate() = 0;
    virtual void Deactivate() = 0;
    // `callback` is told the last order of each group when the group has played to its end.
    virtual void OnTransitionFinished(std::function<void(int)> callback) = 0;
};

}  // namespace Trickfield
