/*
 * Checks that a trick catalogue written by ToSavedJson comes back unchanged through
 * ReadSavedTricks, and that a text it cannot use is refused with a message giving the fault. Good
 * catalogues are built as Tricks objects, bad ones as JSON text, partly with the helpers OneTrick
 * and TrickList. ReadSavedTricks accepts or refuses a catalogue as a whole, while
 * ReadSavedTrickRecords keeps the usable records and lists the rest with their reasons. Both
 * return a Result that must be tested before Value() is called, because Value() throws after a
 * failed read.
 */
#include "game/core/SavedTricks.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

namespace Trickfield {
namespace {

using Json = nlohmann::ordered_json;

// A catalogue in which every field of every trick differs from its default.
Tricks ChangedCatalogue() {
    Tricks tricks;
    for (int type = 1; type <= 3; ++type) {
        Trick trick;
        trick.name = "Trick \"" + std::to_string(type) + "\" \u00e9\n";
        trick.isUnlocked = type != 2;
        trick.trickType = static_cast<TrickType>(type);
        trick.totalDuration = 0.1f * static_cast<float>(type);
        trick.actionAndDuration = {{InputAction::swipeCircleCC, 1.25f},
                                   {static_cast<InputAction>(type), 2.0f / 3.0f}};
        trick.isBalancingRequired = false;
        trick.positionInTheSlider = -7 * type;
        trick.horseMoveType = HorseMoveType::Run;
        trick.isSittingPosture = true;
        trick.isOneShotAnimation = true;
        // -2.25, -4.5 and -6.75 pass through the setter unchanged, as it caps progress only from
        // above. The setter also recomputes isReadyToPerform, so the flag has to be assigned after
        // it, or it would be overwritten with false.
        trick.SetPracticeProgress(-2.25f * static_cast<float>(type));
        trick.isReadyToPerform = true;  // out of step with the progress on purpose: kept as stored
        trick.reward = 123456 * type;
        trick.pointsToUnlock = std::numeric_limits<std::int32_t>::max() - type;
        tricks.trick.push_back(trick);
    }
    return tricks;
}

TEST(SavedTricks, ChangedCatalogueSurvivesTheRoundTrip) {
    const Tricks original = ChangedCatalogue();
    const std::string text = ToSavedJson(original);
    // The names hold real newlines, so this passes only if they are written as escapes and the
    // JSON is not indented.
    EXPECT_EQ(text.find('\n'), std::string::npos) << "saved text should be one line";

    const Result<RootObject> read = ReadSavedTricks(text);
    ASSERT_TRUE(read) << read.Error();
    ASSERT_EQ(read.Value().trick.size(), 3u);  // shorter than the full catalogue, and accepted
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(read.Value().trick[i], original.trick[i]) << "trick " << i + 1;
    }
}

TEST(SavedTricks, MembersAreWrittenInRecordOrder) {
    const std::vector<std::string> trickMembers = {"name",
                                                   "isUnlocked",
                                                   "trickType",
                                                   "totalDuration",
                                                   "actionAndDuration",
                                                   "isBalancingRequired",
                                                   "isReadyToPerform",
                                                   "positionInTheSlider",
                                                   "horseMoveType",
                                                   "isSittingPosture",
                                                   "isOneShotAnimation",
                                                   "practiceProgress",
                                                   "reward",
                                                   "pointsToUnlock"};
    const std::vector<std::string> stepMembers = {"action", "duration"};
    // Lists an object's keys in the order they are stored. Json is nlohmann's ordered_json, which
    // keeps the order of the text; the plain json type would sort the keys by name and hide a
    // change of order.
    const auto keysOf = [](const Json& object) {
        std::vector<std::string> keys;
        for (const auto& [key, value] : object.items()) {
            keys.push_back(key);
        }
        return keys;
    };

    const Json saved = Json::parse(ToSavedJson(ChangedCatalogue()));
    EXPECT_EQ(keysOf(saved), std::vector<std::string>{"trick"});
    for (const Json& trick : saved["trick"]) {
        EXPECT_EQ(keysOf(trick), trickMembers);
        for (const Json& step : trick["actionAndDuration"]) {
            EXPECT_EQ(keysOf(step), stepMembers);
        }
    }
    const Json& first = saved["trick"][0];
    // Enumerations are stored as integers, which the reader insists on: for trickType it refuses
    // "1" and even 1.0. The 12 below is swipeCircleCC, so renumbering InputAction would change the
    // meaning of saved files.
    EXPECT_TRUE(first["trickType"].is_number_integer());
    EXPECT_TRUE(first["horseMoveType"].is_number_integer());
    EXPECT_TRUE(first["actionAndDuration"][0]["action"].is_number_integer());
    EXPECT_EQ(first["actionAndDuration"][0]["action"], 12);
}

TEST(SavedTricks, RealsAreShortAndReadBackBitForBit) {
    // The largest float is a borderline case for range checks: its shortest text, 3.4028235e+38,
    // lies slightly above the float itself and becomes it only by rounding, so it must not be
    // taken for an overflow.
    const float values[] = {3.5f,
                            0.1f,
                            2.9f,
                            1.0f / 3.0f,
                            7.038531e-26f,  // its shortest text, read as a double, rounds wrongly
                            -7.038531e-26f,
                            std::numeric_limits<float>::max(),
                            std::numeric_limits<float>::min(),
                            std::numeric_limits<float>::denorm_min(),
                            -0.0f};
    for (const float value : values) {
        Tricks tricks;
        Trick trick;
        // The type and the unlocked flag are set only to satisfy the reader, which wants type 1 in
        // first place and at least one unlocked trick.
        trick.trickType = TrickType::Ombry_No_Hand;
        trick.isUnlocked = true;
        trick.totalDuration = value;
        tricks.trick.push_back(trick);

        const Result<RootObject> read = ReadSavedTricks(ToSavedJson(tricks));
        ASSERT_TRUE(read) << read.Error();
        const float back = read.Value().trick[0].totalDuration;
        // Compares bytes because == treats -0.0f and 0.0f as equal and would miss a lost sign.
        EXPECT_EQ(std::memcmp(&back, &value, sizeof value), 0) << value << " read as " << back;
    }

    // This catalogue is only written, not read back, so it needs no unlocked trick. Widened to
    // double, 0.1f would print as 0.10000000149011612; the comma and the brace in the searched
    // texts prove that the number ends where expected.
    Tricks tricks;
    Trick trick;
    trick.totalDuration = 3.5f;
    trick.actionAndDuration = {{InputAction::tap, 0.1f}};
    tricks.trick.push_back(trick);
    const std::string text = ToSavedJson(tricks);
    EXPECT_NE(text.find("\"totalDuration\":3.5,"), std::string::npos) << text;
    EXPECT_NE(text.find("\"duration\":0.1}"), std::string::npos) << text;
}

TEST(SavedTricks, MissingMembersTakeTheRecordDefaults) {
    const Result<RootObject> read = ReadSavedTricks(
        R"({"trick":[{"trickType":1,"isUnlocked":true},{"trickType":2,"actionAndDuration":[{}]}]})");
    ASSERT_TRUE(read) << read.Error();
    const Trick& first = read.Value().trick[0];
    Trick expected;
    expected.trickType = TrickType::Ombry_No_Hand;
    expected.isUnlocked = true;
    EXPECT_EQ(first, expected);
    // Written out as literals because the comparison above takes its defaults from Trick itself
    // and would follow a change there.
    EXPECT_EQ(first.totalDuration, 3.0f);
    EXPECT_TRUE(first.isBalancingRequired);

    const Trick& second = read.Value().trick[1];
    EXPECT_FALSE(second.isUnlocked);
    ASSERT_EQ(second.actionAndDuration.size(), 1u);
    // The empty step object still counts as a step and gets no input and zero duration.
    EXPECT_EQ(second.actionAndDuration[0], (ActionAndDuration{InputAction::none, 0.0f}));
}

// Going through SetPracticeProgress would cap 9 at the total of 3 and turn the ready flag on, so
// the reader has to store both members as they stand, even where they contradict each other.
TEST(SavedTricks, StoredProgressAndReadyFlagAreTakenAsWritten) {
    const Result<RootObject> read = ReadSavedTricks(
        R"({"trick":[{"trickType":1,"isUnlocked":true,"totalDuration":3,"practiceProgress":9,)"
        R"("isReadyToPerform":false}]})");
    ASSERT_TRUE(read) << read.Error();
    EXPECT_EQ(read.Value().trick[0].PracticeProgress(), 9.0f);
    EXPECT_FALSE(read.Value().trick[0].isReadyToPerform);
}

TEST(SavedTricks, UnknownMembersAreIgnored) {
    const Result<RootObject> read = ReadSavedTricks(
        R"({"version":2,"trick":[{"trickType":1,"isUnlocked":true,"colour":"bay"}]})");
    ASSERT_TRUE(read) << read.Error();
    EXPECT_EQ(read.Value().trick.size(), 1u);
}

// One usable trick of type 1 with the given members laid over it.
std::string OneTrick(const std::string& members) {
    Json trick = Json::parse(R"({"trickType":1,"isUnlocked":true})");
    // update() replaces keys that exist already, so a given trickType of 2 takes the place of the
    // 1 above. The given members must parse on their own, so the 1e400 texts below are spelled out
    // in full.
    trick.update(Json::parse("{" + members + "}"));
    return Json{{"trick", Json::array({trick})}}.dump();
}

// Builds tricks with types 1 to count in order, each unlocked. With 12 of them the message is
// about the count, not about the unknown type 12, so the count has to be checked before the single
// tricks.
std::string TrickList(int count) {
    Json list = Json::array();
    for (int type = 1; type <= count; ++type) {
        list.push_back(Json{{"trickType", type}, {"isUnlocked", true}});
    }
    return Json{{"trick", list}}.dump();
}

TEST(SavedTricks, UnusableTextsAreRefusedWithTheirReason) {
    struct Case {
        std::string text;
        std::string reason;
    };
    // Tricks and steps in the messages count from 1, and the trick at position n must have
    // trickType n: types 1, 2, 7 fail at trick 3. Where a text breaks two rules, its entry also
    // fixes the order of the checks. -3000000000 is reported as out of range, not as negative, and
    // the huge name is reported by the size of the whole text, not by its own length. 1e39 fits a
    // double and fails the float range, while 1e400 already fails in the parser.
    const std::vector<Case> cases = {
        {"", "not valid JSON"},
        {R"({"trick":[)", "not valid JSON"},
        {"[]", "must be a JSON object, not array"},
        {"{}", "has no \"trick\" member"},
        {R"({"trick":{}})", "\"trick\" member must be an array, not object"},
        {R"({"trick":[]})", "holds no tricks"},
        {R"({"trick":[5]})", "trick 1 must be an object, not number"},
        {R"({"trick":[{"trickType":1}]})", "no trick in the saved catalogue is unlocked"},
        {TrickList(12), "holds 12 tricks, but there are only 11 trick types"},
        {OneTrick(R"("trickType":2)"), "trick 1: trickType 2 does not match its position"},
        {R"({"trick":[{"trickType":1,"isUnlocked":true},{"trickType":2},{"trickType":7}]})",
         "trick 3: trickType 7 does not match its position"},
        {R"({"trick":[{"isUnlocked":true}]})", "trick 1: trickType is missing"},
        {OneTrick(R"("trickType":12)"), "trick 1: trickType 12 is not a known trick type"},
        {OneTrick(R"("trickType":"1")"), "trick 1: trickType must be a whole number, not string"},
        {OneTrick(R"("trickType":1.0)"), "trick 1: trickType must be a whole number, not number"},
        {OneTrick(R"("horseMoveType":2)"), "trick 1: horseMoveType 2 is not a known gait"},
        {OneTrick(R"("horseMoveType":-1)"), "trick 1: horseMoveType -1 is not a known gait"},
        {OneTrick(R"("actionAndDuration":[{"action":1},{"action":13}])"),
         "trick 1, step 2: action 13 is not a known input"},
        {OneTrick(R"("actionAndDuration":[1])"), "trick 1, step 1 must be an object, not number"},
        {OneTrick(R"("actionAndDuration":{})"),
         "trick 1: actionAndDuration must be an array, not object"},
        {OneTrick(R"("actionAndDuration":[{"duration":null}])"),
         "trick 1, step 1: duration must be a number, not null"},
        {OneTrick(R"("isUnlocked":1)"), "trick 1: isUnlocked must be true or false, not number"},
        {OneTrick(R"("isReadyToPerform":"yes")"),
         "trick 1: isReadyToPerform must be true or false, not string"},
        {OneTrick(R"("name":5)"), "trick 1: name must be a text, not number"},
        {OneTrick(R"("totalDuration":"3")"), "trick 1: totalDuration must be a number, not string"},
        {OneTrick(R"("totalDuration":1e39)"), "trick 1: totalDuration 1e+39 is out of range"},
        {OneTrick(R"("totalDuration":-3.4028237e38)"),  // rounds beyond the largest float
         "trick 1: totalDuration -3.4028237e+38 is out of range"},
        {OneTrick(R"("practiceProgress":true)"),
         "trick 1: practiceProgress must be a number, not boolean"},
        {OneTrick(R"("positionInTheSlider":1.5)"),
         "trick 1: positionInTheSlider must be a whole number, not number"},
        {OneTrick(R"("reward":3000000000)"), "trick 1: reward 3000000000 is out of range"},
        {OneTrick(R"("pointsToUnlock":-3000000000)"),
         "trick 1: pointsToUnlock -3000000000 is out of range"},
        {OneTrick(R"("reward":-1)"), "trick 1: reward -1 is negative"},
        {OneTrick(R"("pointsToUnlock":-250)"), "trick 1: pointsToUnlock -250 is negative"},
        {R"({"trick":[{"trickType":1,"isUnlocked":true,"totalDuration":1e400}]})",
         "not valid JSON: [json.exception.out_of_range.406]"},
        {R"({"trick":[{"trickType":1,"isUnlocked":true,"practiceProgress":-1e400}]})",
         "number overflow"},
        {OneTrick("\"name\":\"" + std::string(201, 'n') + "\""),
         "trick 1: name is longer than 200 characters"},
        {OneTrick("\"name\":\"" + std::string(kMaxSavedTricksBytes, 'n') + "\""),
         "the saved catalogue is larger than 1048576 bytes"},
    };
    for (const Case& c : cases) {
        const Result<RootObject> read = ReadSavedTricks(c.text);
        EXPECT_FALSE(read) << c.text;
        EXPECT_NE(read.Error().find(c.reason), std::string::npos)
            << "text: " << c.text << "\nerror: " << read.Error() << "\nwanted: " << c.reason;
    }
}

TEST(SavedTricks, NamesUpTo200CharactersAreAcceptedWhateverTheirBytes) {
    std::string name;
    // The result has 200 characters but 400 bytes, so a limit counted in bytes would refuse this
    // name.
    for (int i = 0; i < 200; ++i) {
        name += "\xC3\xA9";  // two bytes, one character
    }
    const Result<RootObject> read = ReadSavedTricks(OneTrick("\"name\":\"" + name + "\""));
    ASSERT_TRUE(read) << read.Error();
    EXPECT_EQ(read.Value().trick[0].name, name);
}

// Unlike ReadSavedTricks, this reader lets types come out of order and with gaps: 2 in first place
// and 5 in sixth are both kept, in file order. The first record of a type wins, so the second type
// 2 is set aside. The numbers that open the messages are places in the file, not trick types.
TEST(SavedTricks, RecordsAreReadOneByOne) {
    const Result<SavedTrickRecords> read = ReadSavedTrickRecords(
        R"({"trick":[{"trickType":2,"isUnlocked":true,"practiceProgress":1.5},)"
        R"({"trickType":1,"reward":-5},)"
        R"({"trickType":0},)"
        R"({"trickType":2},)"
        R"({"trickType":3,"horseMoveType":9},)"
        R"({"trickType":5,"name":"Five"}]})");
    ASSERT_TRUE(read) << read.Error();
    ASSERT_EQ(read.Value().whole.size(), 2u);
    EXPECT_EQ(read.Value().whole[0].trickType, TrickType::Side_Hang_and_Wave);
    EXPECT_EQ(read.Value().whole[0].PracticeProgress(), 1.5f);
    EXPECT_EQ(read.Value().whole[1].name, "Five");
    EXPECT_EQ(read.Value().setAside,
              (std::vector<std::string>{"trick 2: reward -5 is negative",
                                        "trick 3: trickType 0 is not a trick",
                                        "trick 4: trickType 2 appears more than once",
                                        "trick 5: horseMoveType 9 is not a known gait"}));

    // Faults of the text as a whole still fail the read. 1e400 is one of them, because the parser
    // gives up before there are records to set aside.
    for (const char* unusable : {"", "[]", "{}", R"({"trick":{}})", R"({"trick":[1e400]})"}) {
        EXPECT_FALSE(ReadSavedTrickRecords(unusable)) << unusable;
    }
}

TEST(SavedTricks, ValueOfAFailedReadThrows) {
    const Result<RootObject> read = ReadSavedTricks("{}");
    ASSERT_FALSE(read);
    EXPECT_THROW(read.Value(), std::logic_error);
}

}  // namespace
}  // namespace Trickfield
