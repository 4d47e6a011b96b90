/*
 * Fills and maintains the static table of modules. Awake hands the component's config to
 * AddAllModules, which has each configuration create and initialise its module and passes the
 * result through AddModule to Store, where the insertion happens. Because the table is static, its
 * entries outlive the component and stay until they are removed or replaced.
 */
#include "game/core/modules/ModuleManager.h"

#include <cstddef>
#include <exception>
#include <string>
#include <utility>

#include "engine/core/Log.h"

namespace Trickfield {

std::map<std::string, std::shared_ptr<IModule>> ModuleManager::allModules;

void ModuleManager::Awake() {
    if (config == nullptr) {
        return;
    }
    // A broken configuration must not take the scene down with it; it is reported instead.
    try {
        AddAllModules(*config);
    } catch (const std::exception& e) {
        log().Error(std::string("ModuleManager could not create its modules: ") + e.what());
    }
}

void ModuleManager::AddAllModules(const GameConfig& gameConfig) {
    for (std::size_t i = 0; i < gameConfig.allConfigs.size(); ++i) {
        if (!gameConfig.allConfigs[i]) {
            throw std::invalid_argument("GameConfig.allConfigs has an empty entry at index " +
                                        std::to_string(i));
        }
    }
    // There is no rollback: if the third InitModule throws, the first two modules stay registered.
    for (const auto& moduleConfig : gameConfig.allConfigs) {
        AddModule(moduleConfig->InitModule());
    }
}

void ModuleManager::AddModule(std::shared_ptr<IModule> module) {
    if (!module) {
        throw std::invalid_argument("ModuleManager::AddModule was given no module");
    }
    // typeid on a reference to a polymorphic object gives the concrete class, so the key is that
    // class and not IModule. The reference is taken first because the arguments below may be
    // evaluated in either order, and the move could empty the pointer before it is read.
    const IModule& added = *module;
    Store(ModuleName(typeid(added)), std::move(module));
}

void ModuleManager::RemoveModule(const IModule& module) {
    allModules.erase(ModuleName(typeid(module)));
}

void ModuleManager::Store(std::string name, std::shared_ptr<IModule> module) {
    // AddModule<T> comes here directly, so the check is needed here as well.
    if (!module) {
        throw std::invalid_argument("ModuleManager was given no module to store under \"" + name +
                                    "\"");
    }
    // An entry of the same name is overwritten and the table lets go of its share of the old
    // module.
    allModules.insert_or_assign(std::move(name), std::move(module));
}

std::string ModuleManager::MissingModuleMessage(const std::type_info& wanted) {
    // Gives the full type beside the short key, since classes from different namespaces can share
    // a key.
    return "No module is registered under \"" + ModuleName(wanted) + "\" (asked for as " +
           engine::DemangledTypeName(wanted) + ")";
}

std::string ModuleManager::WrongTypeMessage(const std::type_info& wanted, const IModule& found) {
    return "The module registered under \"" + ModuleName(wanted) + "\" is a " +
           engine::DemangledTypeName(typeid(found)) + ", not a " +
           engine::DemangledTypeName(wanted);
}

}  // namespace Trickfield
