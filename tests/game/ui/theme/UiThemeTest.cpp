/*
 * Writes a one-file assets folder, starts an engine on it and checks how UiTheme answers unusable
 * sizes. Each case puts one bad value into a text style and a box, then reads the theme and the
 * fixture's captured log lines together.
 */
#include "game/ui/theme/UiTheme.h"

#include <filesystem>
#include <fstream>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "engine/runtime/Engine.h"

namespace Trickfield {
namespace {

using ::testing::Contains;
using ::testing::HasSubstr;

class UiThemeTest : public EngineFixture {
protected:
    // A theme read from an assets folder that holds only `text` as UI/Theme.json.
    UiTheme ThemeOf(const std::string& text) {
        std::filesystem::create_directories(assets_.path() / "UI");
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // the engine starts. Truncating matters because every case of a loop rewrites the same
        // file.
        std::ofstream(assets_.path() / "UI" / "Theme.json", std::ios::trunc) << text;
        engine::EngineConfig config;
        config.assetsFolder = assets_.path();
        StartEngine(config);
        return UiTheme(engine_->services());
    }

    TempFolder assets_;
};

TEST_F(UiThemeTest, SizesThatAreNoSizesKeepTheirDefaultsWithAWarningNamingTheRole) {
    struct Case {
        std::string value;
        std::string said;
    };
    for (const Case& c : {Case{"1e300", "1e+300"}, Case{"-3", "-3"}, Case{"\"big\"", "\"big\""},
                          Case{"1e400", "UI/Theme is unusable: "}}) {
        SCOPED_TRACE(c.value);
        const UiTheme theme =
            ThemeOf(R"({"text": {"body": {"size": )" + c.value + R"(}, "title": {"size": 60}},)" +
                    R"( "boxes": {"card": {"radius": )" + c.value + "}}}");
        EXPECT_EQ(theme.Box("card").radius, 0.0f);
        EXPECT_THAT(logLines_, Contains(HasSubstr(c.said)));
        // 1e400 overflows a double and costs the whole file, so the good title size of 60 is
        // expected only from the other cases.
        if (c.value != "1e400") {
            EXPECT_EQ(theme.Text("body").size, 46.0f);
            EXPECT_EQ(theme.Text("title").size, 60.0f) << "the good style is kept";
            EXPECT_THAT(logLines_, Contains(HasSubstr("text 'body' \"size\"")));
        }
    }
}

}  // namespace
}  // namespace Trickfield
