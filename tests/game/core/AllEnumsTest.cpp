/*
 * Pins down the conversions between enumeration values and their names, the arrow angle for each
 * input, and a few shared constants. A template helper drives the round-trip test by counting
 * through the raw numbers of an enumeration, while the other tests compare chosen spellings and
 * numbers with literals. The tests share no state and can run in any order.
 */
#include "game/core/AllEnums.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <string_view>

#include "game/core/ConstantStorage.h"

namespace Trickfield {
namespace {

// Walks every value of an enumeration that runs from 0 to last: each has a distinct non-empty name
// that reads back to the same value, and the value after last has no name.
template <typename Enum, typename FromString>
void ExpectNamesRoundTrip(Enum last, FromString fromString) {
    // The set holds views, not copies, so the text behind each name has to stay valid until the
    // loop ends.
    std::set<std::string_view> seen;
    for (std::int32_t value = 0; value <= static_cast<std::int32_t>(last); ++value) {
        const auto e = static_cast<Enum>(value);
        const std::string_view name = ToString(e);
        EXPECT_FALSE(name.empty()) << "value " << value;
        // insert reports false in second when the name is already present, which is how two values
        // sharing a name are caught.
        EXPECT_TRUE(seen.insert(name).second) << "duplicate name " << name;
        EXPECT_EQ(fromString(name), e) << name;
    }
    // An enumerator appended after last makes this fail as soon as it has a name, so the caller's
    // last argument has to move with the enumeration.
    EXPECT_EQ(ToString(static_cast<Enum>(static_cast<std::int32_t>(last) + 1)), "");
    EXPECT_EQ(ToString(static_cast<Enum>(-1)), "");
}

TEST(AllEnums, EveryNameReadsBackToItsValue) {
    ExpectNamesRoundTrip(InputAction::swipeCircleCC, InputActionFromString);
    ExpectNamesRoundTrip(TrickType::Flaming_Hoop, TrickTypeFromString);
    ExpectNamesRoundTrip(GameState::DailyJournal, GameStateFromString);
    ExpectNamesRoundTrip(AudioTypes::Ombry_Thanks_Boy, AudioTypesFromString);
}

// Names are looked up by other code (thumbnails, animation triggers, logs), so spellings and the
// numbers behind them must stay exactly as shipped.
TEST(AllEnums, NamesAndValuesAreTheShippedOnes) {
    EXPECT_EQ(ToString(TrickType::Flaming_Hoop), "Flaming_Hoop");
    EXPECT_EQ(TrickTypeFromString("Side_Hang_and_Wave"), TrickType::Side_Hang_and_Wave);
    EXPECT_EQ(TrickTypeFromString("A_Hand_Stand_Split"), TrickType::A_Hand_Stand_Split);
    EXPECT_EQ(ToString(InputAction::swipeDownRight), "swipeDownRight");
    EXPECT_EQ(ToString(GameState::PractisingTrick), "PractisingTrick");
    EXPECT_EQ(AudioTypesFromString("Ombry_Falliing"), AudioTypes::Ombry_Falliing);
    EXPECT_EQ(static_cast<std::int32_t>(AudioTypes::Ombry_Falliing), 19);
    EXPECT_EQ(static_cast<std::int32_t>(InputAction::tap), 11);
    EXPECT_EQ(static_cast<std::int32_t>(OmbryState::grounded), 2);
    EXPECT_EQ(static_cast<std::int32_t>(HorseMoveType::Run), 1);
    // Checked while compiling, so a changed underlying size stops the build instead of failing a
    // test.
    static_assert(sizeof(TrickType) == 4 && sizeof(InputAction) == 4 && sizeof(AudioTypes) == 4);
}

TEST(AllEnums, LookupByNameIsExact) {
    // A different case, a space for an underscore, an empty text and a longer form of Pause all
    // give no value rather than a nearest match.
    EXPECT_EQ(TrickTypeFromString("flaming_hoop"), std::nullopt);
    EXPECT_EQ(TrickTypeFromString("Flaming Hoop"), std::nullopt);
    EXPECT_EQ(InputActionFromString(""), std::nullopt);
    EXPECT_EQ(GameStateFromString("Paused"), std::nullopt);
}

TEST(AllEnums, HintAnglePerInput) {
    // Angles are texts in degrees, counted counter-clockwise from the right: up is 90, left 180,
    // down 270. Right itself is expected as 1, because 0 is the answer for inputs without a
    // direction.
    const std::pair<InputAction, std::string_view> expected[] = {
        {InputAction::none, "0"},
        {InputAction::swipeUp, "90"},
        {InputAction::swipeDown, "270"},
        {InputAction::swipeLeft, "180"},
        {InputAction::swipeRight, "1"},
        // Every swipe has its arrow, the diagonals half way between their two sides.
        {InputAction::swipeUpLeft, "135"},
        {InputAction::swipeUpRight, "45"},
        {InputAction::swipeDownLeft, "225"},
        {InputAction::swipeDownRight, "315"},
        {InputAction::swipeCircle, "0"},
        {InputAction::shake, "0"},
        {InputAction::tap, "0"},
        {InputAction::swipeCircleCC, "0"},
    };
    for (const auto& [action, angle] : expected) {
        EXPECT_EQ(HintAngleText(action), angle) << ToString(action);
    }
    // A number outside the enumeration gets the same 0 as an input without a direction.
    EXPECT_EQ(HintAngleText(static_cast<InputAction>(99)), "0");
}

TEST(ConstantStorage, VersionText) {
    EXPECT_EQ(ConstantStorage::GiveMeAppVersion(), "v1.0.1.2");
}

TEST(ConstantStorage, TutorialHasSevenPagesStartingWithTheTitle) {
    // ASSERT stops the test on a wrong size, so page 0 is not read from an empty list.
    ASSERT_EQ(ConstantStorage::fullTutorial.size(), 7u);
    EXPECT_NE(ConstantStorage::fullTutorial[0].find("Hoofstride"), std::string_view::npos);
    for (std::string_view page : ConstantStorage::fullTutorial) {
        EXPECT_FALSE(page.empty());
    }
}

}  // namespace
}  // namespace Trickfield
