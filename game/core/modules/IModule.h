#pragma once

namespace Trickfield {

template <typename T>
class ModuleConfig;

// A service that a configuration asset creates and the module registry hands out by type.
class IModule {
public:
    virtual ~IModule() = default;

    // Called with the configuration that created the module, each time it is initialised.
    virtual void Initialize(const ModuleConfig<void>& config) = 0;
};

}  // namespace Trickfield
