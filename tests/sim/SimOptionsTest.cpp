/*
 * Feeds argument lists to SimOptions::Parse and checks its two outcomes: a filled value for a
 * sound command line, or no value and a non-empty error text for a faulty one. The lists hold only
 * the options, with no program name in front.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/sim/core/SimOptions.h"

namespace {

using sim::SimOptions;

TEST(SimOptionsTest, DefaultsToTheReferencePhoneAndTheUsersDataFolder) {
    std::string error;
    const auto options = SimOptions::Parse({"--autoplay"}, error);
    // Stops the test here on failure, because the lines below read through the optional.
    ASSERT_TRUE(options.has_value()) << error;
    EXPECT_TRUE(options->autoplay);
    EXPECT_TRUE(options->dataDir.empty());
    EXPECT_FALSE(options->skipSplash);
    EXPECT_FALSE(options->seed.has_value());
    EXPECT_FALSE(options->fullStore);
    EXPECT_EQ(options->screen.width, 1080);
    EXPECT_EQ(options->screen.height, 1920);
    EXPECT_EQ(options->screen.dpi, 440.0f);
}

TEST(SimOptionsTest, ReadsEveryOption) {
    std::string error;
    const auto options =
        SimOptions::Parse({"--data-dir", "/tmp/d", "--skip-splash", "--script", "-", "--seed", "42",
                           "--screen", "720x1280@0", "--catalogue", "mine.json", "--full-store"},
                          error);
    ASSERT_TRUE(options.has_value()) << error;
    EXPECT_EQ(options->dataDir, "/tmp/d");
    EXPECT_TRUE(options->skipSplash);
    EXPECT_EQ(options->script, "-");
    EXPECT_EQ(options->seed, 42u);
    EXPECT_EQ(options->screen.width, 720);
    EXPECT_EQ(options->screen.height, 1280);
    // A dpi of zero is accepted, while the cases below refuse -5, and refuse a width of 0.
    EXPECT_EQ(options->screen.dpi, 0.0f);
    EXPECT_EQ(options->catalogue, "mine.json");
    EXPECT_TRUE(options->fullStore);
}

TEST(SimOptionsTest, RefusesFaultyCommandLines) {
    // Most cases lead with --autoplay, which parses by itself, so the refusal has to come from
    // what follows it. The empty list shows that the defaults alone are not enough.
    const std::vector<std::vector<std::string>> cases = {
        {"--autoplay", "--frobnicate"},
        {"--script"},
        {"--autoplay", "--data-dir"},
        {"--autoplay", "--data-dir", ""},
        {"--autoplay", "--seed", "-1"},
        {"--autoplay", "--seed", "12abc"},
        {"--autoplay", "--screen", "1080x1920"},
        {"--autoplay", "--screen", "0x1920@440"},
        {"--autoplay", "--screen", "1080x1920@-5"},
        {"--autoplay", "--screen", "axb@c"},
        {"--autoplay", "--script", "a.hsim"},
        {},
    };
    for (const auto& args : cases) {
        std::string joined;
        for (const auto& arg : args) {
            joined += arg + " ";
        }
        // The cases share the two expectations below, so the trace tells which arguments failed.
        SCOPED_TRACE(joined);
        std::string error;
        EXPECT_FALSE(SimOptions::Parse(args, error).has_value());
        EXPECT_FALSE(error.empty());
    }
}

}  // namespace
