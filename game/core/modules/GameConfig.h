#pragma once

#include <memory>
#include <vector>

#include "game/core/modules/ModuleConfig.h"

namespace Trickfield {

// The list of module configurations the module manager creates modules from, in order.
class GameConfig {
public:
    std::vector<std::shared_ptr<ModuleConfig<>>> allConfigs;
};

}  // namespace Trickfield
