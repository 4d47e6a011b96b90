#include <cstdint>
#include <optional>
#include <string_view>

#include <gtest/gtest.h>

#include "app/script/ReadNumber.h"

namespace sim {
namespace {

// Options and script arguments take the whole text as a number or refuse it.
TEST(ReadNumberTest, TakesTheWholeTextOrNothing) {
    struct Case {
        std::string_view text;
        std::optional<int> expected;
    };
    const Case cases[] = {
        {"42", 42},
        {"-7", -7},
        {"0", 0},
        {"", std::nullopt},
        {"+1", std::nullopt},
        {" 1", std::nullopt},
        {"1 ", std::nullopt},
        {"12x", std::nullopt},
        {"0x10", std::nullopt},
        {"99999999999", std::nullopt},  // does not fit an int
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ReadNumber<int>(c.text), c.expected) << "'" << c.text << "'";
    }
}

TEST(ReadNumberTest, ReadsTheTypeAsked) {
    EXPECT_EQ(ReadNumber<std::uint32_t>("-1"), std::nullopt);
    EXPECT_EQ(ReadNumber<std::uint32_t>("4294967295"), 4294967295u);
    EXPECT_EQ(ReadNumber<double>("0.25"), 0.25);
    EXPECT_EQ(ReadNumber<double>("1e3"), 1000.0);
    EXPECT_EQ(ReadNumber<float>("2.5.1"), std::nullopt);
}

}  // namespace
}  // namespace sim
