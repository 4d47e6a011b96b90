/*
 * Checks that DesktopOptions::Parse gives defaults for no arguments, reads a full command line,
 * and refuses faulty ones with an error text.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/desktop/core/DesktopOptions.h"

namespace desktop {
namespace {

TEST(DesktopOptionsTest, DefaultsToAWindowThatFollowsItsSize) {
    std::string error;
    const auto options = DesktopOptions::Parse({}, error);
    // An assertion rather than an expectation, because the lines below dereference the result.
    ASSERT_TRUE(options.has_value()) << error;
    EXPECT_FALSE(options->screen.has_value());
    EXPECT_FALSE(options->script.has_value());
    EXPECT_FALSE(options->frames.has_value());
    EXPECT_FALSE(options->fullscreen);
    EXPECT_TRUE(options->dataDir.empty());
    EXPECT_EQ(options->worldScale, 1.0f);
}

TEST(DesktopOptionsTest, ReadsEveryOption) {
    std::string error;
    const auto options =
        DesktopOptions::Parse({"--data-dir", "/tmp/d", "--skip-splash", "--screen", "720x1280@320",
                               "--catalogue", "mine.json", "--script", "-", "--frames", "120",
                               "--fullscreen", "--full-store", "--world-scale", "0.5"},
                              error);
    ASSERT_TRUE(options.has_value()) << error;
    EXPECT_EQ(options->dataDir, "/tmp/d");
    EXPECT_TRUE(options->skipSplash);
    ASSERT_TRUE(options->screen.has_value());
    EXPECT_EQ(options->screen->width, 720);
    EXPECT_EQ(options->screen->height, 1280);
    EXPECT_EQ(options->screen->dpi, 320.0f);
    EXPECT_EQ(options->catalogue, "mine.json");
    EXPECT_EQ(options->script, "-");
    // An empty optional never equals a value, so this also fails if the option was not read; the
    // screen needs its own check because its members are reached through it.
    EXPECT_EQ(options->frames, 120);
    EXPECT_TRUE(options->fullscreen);
    EXPECT_TRUE(options->fullStore);
    EXPECT_EQ(options->worldScale, 0.5f);
}

TEST(DesktopOptionsTest, RefusesFaultyCommandLines) {
    // These cover missing and empty values, zero and negative counts, trailing letters, a screen
    // without its dpi, and scales on both sides of the accepted 0.5 and 1.0. The nan case matters
    // because every ordering comparison with it is false, so a test for too small or too large
    // would let it through.
    const std::vector<std::vector<std::string>> cases = {
        {"--windowed"},           {"--frames"},
        {"--frames", "0"},        {"--frames", "12x"},
        {"--frames", "-3"},       {"--screen", "540x960"},
        {"--data-dir", ""},       {"--script"},
        {"--screen", "0x960@96"}, {"--world-scale", "0.1"},
        {"--world-scale", "1.5"}, {"--world-scale", "half"},
        {"--world-scale", "nan"},
    };
    for (const auto& args : cases) {
        // A fresh string for each case, so an earlier message cannot pass for this one's.
        std::string error;
        EXPECT_FALSE(DesktopOptions::Parse(args, error).has_value()) << args.at(0);
        EXPECT_FALSE(error.empty()) << args.at(0);
    }
}

}  // namespace
}  // namespace desktop
