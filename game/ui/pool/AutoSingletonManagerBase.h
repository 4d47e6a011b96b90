#pragma once

#include "engine/scene/Component.h"

namespace Trickfield {

// The common base of self-creating singletons; see AutoSingletonManager.
class AutoSingletonManagerBase : public engine::Component {
public:
    ~AutoSingletonManagerBase() override = 0;

    // One-time set-up of the singleton, run when Instance first makes or finds it.
    virtual void InitManager() {}
};

}  // namespace Trickfield
