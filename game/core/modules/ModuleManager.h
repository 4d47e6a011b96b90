#pragma once

#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <utility>

#include "engine/scene/Component.h"
#include "game/core/modules/GameConfig.h"
#include "game/core/modules/IModule.h"
#include "game/core/modules/ModuleName.h"

namespace Trickfield {

// The registry of modules, looked up by type. Entries are keyed by the class name without its
// namespace, so two classes of the same name in different namespaces share one entry and the
// later one replaces the earlier. When the component wakes, it creates the module of every
// configuration in `config` and registers it.
class ModuleManager : public engine::Component {
public:
    // GetModule<T>() found an entry under T's name that is not a T.
    class WrongModuleType : public std::bad_cast {
    public:
        explicit WrongModuleType(std::string message) : message_(std::move(message)) {}
        const char* what() const noexcept override { return message_.c_str(); }

    private:
        std::string message_;
    };

    GameConfig* config = nullptr;  // set by the scene builder; none means no module to create

    static std::map<std::string, std::shared_ptr<IModule>> allModules;

    // Creates and registers the module of each configuration, in order. An empty entry in the
    // list is refused (std::invalid_argument) before any module is created.
    static void AddAllModules(const GameConfig& gameConfig);

    // Registers `module` under the name of its own class.
    static void AddModule(std::shared_ptr<IModule> module);

    // Registers `module` under the name of T; T is always given explicitly. An empty module is
    // refused with std::invalid_argument, as it is by the other overload.
    template <typename T>
    static void AddModule(std::shared_ptr<IModule> module) {
        Store(ModuleName<T>(), std::move(module));
    }

    // The module registered under T's name. Throws std::out_of_range when there is none, and
    // WrongModuleType when the entry is of another type.
    template <typename T>
    static std::shared_ptr<T> GetModule() {
        const auto found = allModules.find(ModuleName<T>());
        if (found == allModules.end()) {
            throw std::out_of_range(MissingModuleMessage(typeid(T)));
        }
        std::shared_ptr<T> module = std::dynamic_pointer_cast<T>(found->second);
        if (!module) {
            throw WrongModuleType(WrongTypeMessage(typeid(T), *found->second));
        }
        return module;
    }

    // Removes the entry under the name of the module's class, whichever module it holds.
    static void RemoveModule(const IModule& module);

    template <typename T>
    static void RemoveModule() {
        allModules.erase(ModuleName<T>());
    }

protected:
    void Awake() override;

private:
    static void Store(std::string name, std::shared_ptr<IModule> module);
    static std::string MissingModuleMessage(const std::type_info& wanted);
    static std::string WrongTypeMessage(const std::type_info& wanted, const IModule& found);
};

}  // namespace Trickfield
