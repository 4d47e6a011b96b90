#pragma once

#include <concepts>
#include <memory>

#include "game/core/modules/IModule.h"

namespace Trickfield {

// `ModuleConfig<>` is the asset every module configuration derives from; `ModuleConfig<T>` is
// the base of the configuration of one module type T.
template <typename T = void>
class ModuleConfig;

template <>
class ModuleConfig<void> {
public:
    virtual ~ModuleConfig() = default;
    ModuleConfig(const ModuleConfig&) = delete;
    ModuleConfig& operator=(const ModuleConfig&) = delete;

    // Creates the module if needed, initialises it with this configuration and returns it.
    virtual std::shared_ptr<IModule> InitModule() = 0;

protected:
    ModuleConfig() = default;
};

// Holds the single module it creates; the registry shares it once it has been added there.
template <typename T>
class ModuleConfig : public ModuleConfig<void> {
public:
    std::shared_ptr<T> GetModuleInstance() {
        static_assert(std::derived_from<T, IModule>, "a configured module implements IModule");
        if (!module) {
            module = std::make_shared<T>();
        }
        return module;
    }

    std::shared_ptr<IModule> InitModule() override {
        std::shared_ptr<T> instance = GetModuleInstance();
        instance->Initialize(*this);
        return instance;
    }

protected:
    ModuleConfig() = default;

    std::shared_ptr<T> module;  // empty until the module is first asked for
};

}  // namespace Trickfield
