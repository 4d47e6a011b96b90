/*
 * Checks the module registry and the configurations that fill it. A class is reduced to its
 * unqualified name, that name is the key in the global ModuleManager::allModules, and a lookup
 * then also checks the type of the stored object. The stub modules exist mainly for their names,
 * above all the two Groom classes that compete for one key. Tests that touch the registry use the
 * fixture that empties it, while the name and configuration tests leave the registry alone and
 * need no fixture.
 */
#include "game/core/modules/ModuleManager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

#include "game/core/modules/GameConfig.h"
#include "game/core/modules/ModuleConfig.h"
#include "game/core/modules/ModuleName.h"

namespace Trickfield {

namespace stable {
class Groom : public IModule {
public:
    void Initialize(const ModuleConfig<>& config) override {
        // A count rather than a flag, so that a repeated initialisation shows up.
        ++initializations;
        // Only the address is kept, to check which configuration was passed in, so it is
        // meaningful only while that configuration lives.
        lastConfig = &config;
    }
    int initializations = 0;
    const ModuleConfig<>* lastConfig = nullptr;
};

// A template, to show how template arguments appear in a module name.
template <typename T>
class Feed : public IModule {
public:
    void Initialize(const ModuleConfig<>&) override {}
};

struct Outer {
    class Inner : public IModule {
    public:
        void Initialize(const ModuleConfig<>&) override {}
    };
};
}  // namespace stable

namespace barn {
class Groom : public IModule {
public:
    void Initialize(const ModuleConfig<>&) override {}
};
class Farrier : public IModule {
public:
    void Initialize(const ModuleConfig<>&) override {}
};
}  // namespace barn

namespace {

struct Hay {};

class GroomConfig : public ModuleConfig<stable::Groom> {
public:
    // Looks at the inherited pointer directly, because GetModuleInstance would create the very
    // module whose absence is being checked.
    bool holdsModule() const { return module != nullptr; }
};

class BarnGroomConfig : public ModuleConfig<barn::Groom> {};
class FarrierConfig : public ModuleConfig<barn::Farrier> {};

// The registry is global: every test starts and ends with it empty.
class ModuleManagerTest : public ::testing::Test {
protected:
    void SetUp() override { ModuleManager::allModules.clear(); }
    void TearDown() override { ModuleManager::allModules.clear(); }
};

TEST(ModuleNameTest, IsTheClassNameWithoutAnyQualifier) {
    EXPECT_EQ(ModuleName<stable::Groom>(), "Groom");
    EXPECT_EQ(ModuleName<barn::Groom>(), "Groom");
    EXPECT_EQ(ModuleName<Hay>(), "Hay");  // in an anonymous namespace
    EXPECT_EQ(ModuleName<stable::Outer::Inner>(), "Inner");
    EXPECT_EQ(ModuleName<stable::Feed<Hay>>(), "Feed<Hay>");
    // The extra parentheses keep the macro from splitting its argument at the comma. Qualifiers
    // must vanish inside nested arguments too, and the expected text has a space between the
    // closing brackets.
    EXPECT_EQ((ModuleName<stable::Feed<std::pair<int, barn::Groom*>>>()),
              "Feed<pair<int, Groom*> >");
}

TEST_F(ModuleManagerTest, SameClassNameInAnotherNamespaceReplacesTheEntry) {
    auto first = std::make_shared<stable::Groom>();
    auto second = std::make_shared<barn::Groom>();

    ModuleManager::AddModule(first);
    ModuleManager::AddModule(second);

    ASSERT_EQ(ModuleManager::allModules.size(), 1u);
    EXPECT_EQ(ModuleManager::allModules.at("Groom"), second);
    EXPECT_EQ(ModuleManager::GetModule<barn::Groom>(), second);
    // The key "Groom" is present but holds the other class, so the failure is a bad_cast and not
    // the out_of_range of a missing key.
    EXPECT_THROW(ModuleManager::GetModule<stable::Groom>(), std::bad_cast);
}

TEST_F(ModuleManagerTest, AddModuleUsesTheModulesOwnClass) {
    // The pointer's static type is IModule, so the key "Farrier" can only come from the object's
    // dynamic type.
    std::shared_ptr<IModule> module = std::make_shared<barn::Farrier>();
    ModuleManager::AddModule(module);
    EXPECT_EQ(ModuleManager::GetModule<barn::Farrier>(), module);
    EXPECT_THAT(ModuleManager::allModules, ::testing::ElementsAre(::testing::Key("Farrier")));
}

TEST_F(ModuleManagerTest, AddModuleOfTStoresUnderTheNameOfT) {
    auto groom = std::make_shared<stable::Groom>();
    // Naming the type explicitly overrides the object's own class as the key. A lookup by
    // stable::Groom then searches for "Groom", finds no entry and throws out_of_range.
    ModuleManager::AddModule<IModule>(groom);

    EXPECT_THAT(ModuleManager::allModules, ::testing::ElementsAre(::testing::Key("IModule")));
    EXPECT_EQ(ModuleManager::GetModule<IModule>(), groom);
    EXPECT_THROW(ModuleManager::GetModule<stable::Groom>(), std::out_of_range);
}

TEST_F(ModuleManagerTest, GetModuleOfMissingOrWrongTypeNamesTheType) {
    try {
        ModuleManager::GetModule<barn::Farrier>();
        FAIL() << "a missing module was returned";
    } catch (const std::out_of_range& e) {
        EXPECT_EQ(std::string(e.what()),
                  "No module is registered under \"Farrier\" (asked for as "
                  "Trickfield::barn::Farrier)");
    }

    // Fills the key "Groom" with the class from the other namespace, so the next lookup gets past
    // the key and fails on the type.
    ModuleManager::AddModule(std::make_shared<stable::Groom>());
    try {
        ModuleManager::GetModule<barn::Groom>();
        FAIL() << "a module of another type was returned";
    } catch (const ModuleManager::WrongModuleType& e) {
        EXPECT_EQ(std::string(e.what()),
                  "The module registered under \"Groom\" is a Trickfield::stable::Groom, not a "
                  "Trickfield::barn::Groom");
    }
}

TEST_F(ModuleManagerTest, RemoveByModuleOrByType) {
    auto groom = std::make_shared<stable::Groom>();
    ModuleManager::AddModule(groom);
    ModuleManager::AddModule(std::make_shared<barn::Farrier>());

    // Removal goes by class name, so another module of the same name removes the entry too.
    ModuleManager::RemoveModule(barn::Groom{});
    EXPECT_THAT(ModuleManager::allModules, ::testing::ElementsAre(::testing::Key("Farrier")));

    ModuleManager::RemoveModule<barn::Farrier>();
    EXPECT_TRUE(ModuleManager::allModules.empty());

    // The entry is already gone, so removing an absent module must be a quiet no-op.
    EXPECT_NO_THROW(ModuleManager::RemoveModule<barn::Farrier>());
}

TEST_F(ModuleManagerTest, EmptyModulesAreRefused) {
    EXPECT_THROW(ModuleManager::AddModule(nullptr), std::invalid_argument);
    EXPECT_THROW(ModuleManager::AddModule<barn::Groom>(nullptr), std::invalid_argument);
    EXPECT_TRUE(ModuleManager::allModules.empty());
}

TEST(ModuleConfigTest, CreatesItsModuleOnceAndInitialisesItEachTime) {
    GroomConfig config;
    EXPECT_FALSE(config.holdsModule());

    const std::shared_ptr<stable::Groom> instance = config.GetModuleInstance();
    ASSERT_NE(instance, nullptr);
    // Asking for the instance creates the module but does not initialise it; that is left to
    // InitModule.
    EXPECT_EQ(instance->initializations, 0);
    EXPECT_EQ(config.GetModuleInstance(), instance);

    EXPECT_EQ(config.InitModule(), instance);
    EXPECT_EQ(config.InitModule(), instance);
    EXPECT_EQ(instance->initializations, 2);
    EXPECT_EQ(instance->lastConfig, &config);
}

TEST_F(ModuleManagerTest, AddAllModulesRegistersEveryConfigurationInOrder) {
    auto groom = std::make_shared<GroomConfig>();
    auto farrier = std::make_shared<FarrierConfig>();
    auto barnGroom = std::make_shared<BarnGroomConfig>();
    GameConfig gameConfig;
    // The order matters: both Groom configurations map to one key, so three configurations end as
    // two entries and the last Groom wins.
    gameConfig.allConfigs = {groom, farrier, barnGroom};

    ModuleManager::AddAllModules(gameConfig);

    // The first Groom lost its entry to the later one, yet it was still initialised exactly once.
    EXPECT_EQ(groom->GetModuleInstance()->initializations, 1);
    EXPECT_EQ(ModuleManager::GetModule<barn::Farrier>(), farrier->GetModuleInstance());
    // The later Groom took the shared entry.
    EXPECT_EQ(ModuleManager::GetModule<barn::Groom>(), barnGroom->GetModuleInstance());
    EXPECT_EQ(ModuleManager::allModules.size(), 2u);
}

TEST_F(ModuleManagerTest, AddAllModulesRefusesAnEmptyEntryBeforeCreatingAnything) {
    auto groom = std::make_shared<GroomConfig>();
    GameConfig gameConfig;
    // The empty entry comes after a good one, so the test fails if modules are created while the
    // list is still being checked.
    gameConfig.allConfigs = {groom, nullptr};

    EXPECT_THROW(ModuleManager::AddAllModules(gameConfig), std::invalid_argument);
    EXPECT_TRUE(ModuleManager::allModules.empty());
    EXPECT_FALSE(groom->holdsModule());
}

}  // namespace
}  // namespace Trickfield
