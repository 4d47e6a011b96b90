/*
 * Feeds broken JSON texts to five asset readers and checks that each reports a problem and throws
 * nothing. A table pairs each text with a reader's name and a phrase that one of the problems must
 * contain. The name picks a small adapter, which gives readers of different signatures one common
 * shape and checks the returned value where failure shows in it.
 */
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/anim/AnimatorGraphReader.h"
#include "game/world/EffectLibrary.h"
#include "game/world/RigReader.h"
#include "game/world/StageSettings.h"
#include "game/world/TrickKeyPoses.h"

namespace Trickfield {
namespace {

using Reader = std::function<void(const std::string& text, std::vector<std::string>& problems)>;

struct BadFile {
    const char* reader;
    std::string text;
    std::string named;  // what one of the problems must say: the file and the field
};

const std::map<std::string, Reader>& Readers() {
    static const std::map<std::string, Reader> readers = {
        {"rig",
         [](const std::string& text, std::vector<std::string>& problems) {
             // A rig with problems yields no result at all, so the caller cannot go on with half a
             // skeleton.
             EXPECT_FALSE(RigReader::Read(text, "horse.rig", problems));
         }},
        {"graph",
         [](const std::string& text, std::vector<std::string>& problems) {
             // The graph reader signals failure with a null pointer as well as with its problems.
             EXPECT_EQ(engine::AnimatorGraphReader::Read(text, "rider.graph", problems), nullptr);
         }},
        {"effects",
         [](const std::string& text, std::vector<std::string>& problems) {
             EffectLibrary::Read(text, problems);
         }},
        {"key poses",
         [](const std::string& text, std::vector<std::string>& problems) {
             TrickKeyPoses::Read(text, problems);
         }},
        {"stage",
         [](const std::string& text, std::vector<std::string>& problems) {
             // This reader takes two texts. The second is a valid empty object, so the problems
             // come from the first.
             ReadStageSettings(text, "{}", problems);
         }},
    };
    return readers;
}

TEST(BadAssetFilesTest, EveryReaderTurnsBadValuesIntoProblemsNamingFileAndField) {
    // The sizes are graded. 1e400 exceeds a double, so the text fails as JSON before any field is
    // known. 1e300 is a valid double but too large for a float. 1e30 fits no 64-bit integer, while
    // 1e15 does and so meets the field's own limit, with a different message. Wrong types and
    // negative counts are checked beside them.
    const std::vector<BadFile> files = {
        {"rig", R"({"joints": [{"name": "hip", "size": [1e400, 1, 1]}]})",
         "horse.rig: not valid JSON"},
        {"rig", R"({"joints": [{"name": 5, "children": "none"}]})", "horse.rig"},
        {"rig", R"({"joints": [{"name": "hip", "size": ["a", 1, 1]}], "palette": 3})", "horse.rig"},
        {"graph", R"({"states": {"idle": {"speed": 1e400}}})", "rider.graph: not valid JSON"},
        {"graph", R"({"parameters": {"blend": {"type": 7}}, "states": 3, "layers": {}})",
         "rider.graph"},
        {"graph", R"({"clips": {"walk": {"length": "long", "keys": 5}}})", "rider.graph"},
        {"effects", R"({"spark": {"trail": {"maxPoints": 1e400}}})", "effects: not valid JSON"},
        {"effects", R"({"spark": {"trail": {"maxPoints": 1e15}}})", "\"maxPoints\" is at most"},
        {"effects", R"({"spark": {"trail": {"maxPoints": 1e30}}})",
         "\"maxPoints\" is out of range"},
        {"effects", R"({"spark": {"trail": {"maxPoints": -4}}})", "\"maxPoints\" is out of range"},
        {"effects", R"({"spark": {"particles": {"rate": "many"}}})", "\"rate\""},
        {"key poses", R"({"Flaming_Hoop": {"rider": ["a", 1e400]}})", "key poses: not valid JSON"},
        {"key poses",
         R"({"Flaming_Hoop": {"rider": ["a", 1], "horse": ["b", 1], "trick": "three"}})",
         "\"trick\" is out of range or no number"},
        {"key poses",
         R"({"Flaming_Hoop": {"rider": ["a", 1], "horse": ["b", 1], "trick": 1e28, "gait": -1e300}})",
         "\"trick\" is out of range"},
        {"key poses", R"({"Flaming_Hoop": {"rider": ["a", 1e300], "horse": ["b", 1]}})",
         "needs \"rider\" and \"horse\""},
        {"stage", R"({"camera": {"fieldOfView": 1e400}})", "ring: not valid JSON"},
        {"stage", R"({"camera": {"fieldOfView": 1e300}})", "\"fieldOfView\" is out of range"},
        {"stage", R"({"lighting": {"direction": [1, "up", 0]}})", "\"direction\""},
    };
    for (const BadFile& file : files) {
        SCOPED_TRACE(std::string(file.reader) + ": " + file.text);
        std::vector<std::string> problems;
        // The lookup uses at(), so a mistyped reader name in the table throws and is reported here
        // as a failure.
        EXPECT_NO_THROW(Readers().at(file.reader)(file.text, problems));
        // One matching problem is enough, since a text with several bad fields may report more
        // than one.
        EXPECT_THAT(problems, ::testing::Contains(::testing::HasSubstr(file.named)));
    }
}

}  // namespace
}  // namespace Trickfield
