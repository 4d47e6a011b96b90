/*
 * Checks how the engine chooses its assets, bundle and data folders from environment variables.
 * The tests set variables through a ScopedEnvironment and then call a static Paths function,
 * several times in one process, so the functions must read the environment on each call and not
 * remember an earlier answer.
 */
#include "engine/core/Paths.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "tests/engine/core/ScopedEnvironment.h"

namespace engine {
namespace {

using Variable = std::optional<std::string>;

TEST(PathsTest, AssetsFolderPrefersTheEnvironmentOverTheBuiltInFolder) {
    ScopedEnvironment environment;
    environment.Set("HOOFSTRIDE_ASSETS", "/opt/elsewhere/assets");
    EXPECT_EQ(Paths::AssetsFolder(), std::filesystem::path("/opt/elsewhere/assets"));

    environment.Set("HOOFSTRIDE_ASSETS", std::nullopt);
    EXPECT_EQ(Paths::AssetsFolder(), std::filesystem::path(EXPECTED_ASSETS_DIR));

    // An empty value must count as unset. Taken literally it would give an empty path instead of
    // the built-in folder.
    environment.Set("HOOFSTRIDE_ASSETS", "");
    EXPECT_EQ(Paths::AssetsFolder(), std::filesystem::path(EXPECTED_ASSETS_DIR));
}

TEST(PathsTest, BundleFolderPrefersTheEnvironmentOverTheBuildsFolder) {
    ScopedEnvironment environment;
    environment.Set("HOOFSTRIDE_BUNDLE", "/opt/elsewhere/bundle");
    EXPECT_EQ(Paths::BundleFolder(), std::filesystem::path("/opt/elsewhere/bundle"));

    environment.Set("HOOFSTRIDE_BUNDLE", std::nullopt);
    EXPECT_EQ(Paths::BundleFolder(), std::filesystem::path(EXPECTED_BUNDLE_DIR));

    environment.Set("HOOFSTRIDE_BUNDLE", "");
    EXPECT_EQ(Paths::BundleFolder(), std::filesystem::path(EXPECTED_BUNDLE_DIR));
}

// One row of the data folder table. std::nullopt means the variable is absent, "" that it is
// present but empty, and the two must lead to the same folder.
struct DataFolderCase {
    const char* label;
    Variable dataDir;
    Variable xdgDataHome;
    Variable home;
    std::string expected;
};

TEST(PathsTest, DefaultDataFolderFollowsOverrideThenXdgThenHome) {
    // The override is used as it stands, while the other sources get a subfolder appended: "/xdg"
    // becomes "/xdg/hoofstride". A relative XDG path such as "rel/xdg" is passed over and HOME
    // decides.
    const DataFolderCase cases[] = {
        {"override wins", "/data/hs", "/xdg", "/home/ombry", "/data/hs"},
        {"xdg data home", std::nullopt, "/xdg", "/home/ombry", "/xdg/hoofstride"},
        {"empty override ignored", "", "/xdg", "/home/ombry", "/xdg/hoofstride"},
        {"relative xdg ignored", std::nullopt, "rel/xdg", "/home/ombry",
         "/home/ombry/.local/share/hoofstride"},
        {"empty xdg ignored", std::nullopt, "", "/home/ombry",
         "/home/ombry/.local/share/hoofstride"},
        {"nothing set", std::nullopt, std::nullopt, std::nullopt, "hoofstride-data"},
    };
    for (const auto& c : cases) {
        // Each row sets or clears all three variables, so the HOME or XDG_DATA_HOME of the machine
        // running the test can't decide a result.
        ScopedEnvironment environment;
        environment.Set("HOOFSTRIDE_DATA_DIR", c.dataDir);
        environment.Set("XDG_DATA_HOME", c.xdgDataHome);
        environment.Set("HOME", c.home);
        EXPECT_EQ(Paths::DefaultDataFolder(), std::filesystem::path(c.expected)) << c.label;
    }
}

}  // namespace
}  // namespace engine
