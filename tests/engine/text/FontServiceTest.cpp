/*
 * Checks which font the FontService hands out and when its version number moves. The tests compare
 * shared pointers to tell whether a font object was reused or replaced, and compare versions to
 * tell whether a change was announced. A failed switch has to leave both as they were and log one
 * error.
 */
#include "engine/text/FontService.h"

#include <gtest/gtest.h>

#include <string>

#include "EngineFixture.h"
#include "engine/runtime/Engine.h"
#include "engine/text/FixedPitchFont.h"
#include "engine/text/TrueTypeFont.h"

namespace engine {
namespace {

class FontServiceTest : public EngineFixture {
protected:
    // Looked up on every call, so no reference is held across StartEngine.
    FontService& fonts() { return services().Service<FontService>(); }
};

TEST_F(FontServiceTest, StartsFixedPitchAndSwitchesToTheBundledFontWithOneCall) {
    EXPECT_NE(dynamic_cast<const FixedPitchFont*>(&fonts().current()), nullptr);
    const unsigned before = fonts().version();

    ASSERT_TRUE(fonts().UseTrueType());
    EXPECT_EQ(fonts().current().name(), "Quicksand-Regular");
    EXPECT_NE(dynamic_cast<const TrueTypeFont*>(&fonts().current()), nullptr);
    EXPECT_NE(fonts().version(), before);
    EXPECT_TRUE(errorLines_.empty());

    // Loaded once per run: switching back and forth reuses it.
    const std::shared_ptr<const Font> trueType = fonts().shared();
    fonts().UseFixedPitch();
    EXPECT_NE(dynamic_cast<const FixedPitchFont*>(&fonts().current()), nullptr);
    ASSERT_TRUE(fonts().UseTrueType());
    EXPECT_EQ(fonts().shared(), trueType);
}

TEST_F(FontServiceTest, WithoutTheFontFileTheFontStaysAndOneErrorSaysSo) {
    engine::EngineConfig config;
    // Nothing is put in this folder here, so the font file can't be found under it.
    config.bundleFolder = dataFolder_.path() / "empty bundle";
    StartEngine(config);
    const unsigned before = fonts().version();

    EXPECT_FALSE(fonts().UseTrueType());
    EXPECT_NE(dynamic_cast<const FixedPitchFont*>(&fonts().current()), nullptr);
    EXPECT_EQ(fonts().version(), before);
    ASSERT_EQ(errorLines_.size(), 1u);
    EXPECT_NE(errorLines_[0].find("Fonts/Quicksand-Regular"), std::string::npos);
}

TEST_F(FontServiceTest, UsingNoFontMeansTheFixedPitchOne) {
    // Holding this pointer keeps the first font alive, so the new font can't be given its address
    // and look the same.
    const std::shared_ptr<const Font> fixedPitch = fonts().shared();
    fonts().Use(std::make_shared<FixedPitchFont>());
    EXPECT_NE(fonts().shared(), fixedPitch);
    const unsigned changed = fonts().version();
    fonts().Use(nullptr);
    EXPECT_EQ(fonts().shared(), fixedPitch);
    EXPECT_NE(fonts().version(), changed);
    fonts().Use(fixedPitch);
    // Use(nullptr) accounts for the one step; passing the font already in use adds none.
    EXPECT_EQ(fonts().version(), changed + 1) << "the same font again changes nothing";
}

}  // namespace
}  // namespace engine
