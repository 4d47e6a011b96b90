/*
 * Compares the engine's number conversions with the standard library's: ShortestText() with
 * to_chars, and ReadReal() with from_chars. Writing is tried on chosen edge values and then on
 * random bit patterns, with Reference() supplying the expected text. Reading must agree both on
 * which texts are numbers and on their values.
 */
#include "engine/core/NumberText.h"

#include <charconv>
#include <cstdint>
#include <cstring>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

namespace {

// The reference: this machine's library has floating-point to_chars.
template <typename T>
std::string Reference(T value) {
    // The shortest form of a double takes at most 24 characters, as in -2.2250738585072014e-308,
    // so 64 leave ample room. to_chars writes no terminator, hence the string is cut at
    // result.ptr.
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

TEST(NumberText, WritesWhatToCharsWritesForTypicalAndEdgeValues) {
    const float floats[] = {440.0f,
                            0.007f,
                            0.1f,
                            0.3f,
                            1.0f,
                            -2.5f,
                            100.0f,
                            1e20f,
                            1e-7f,
                            123456.0f,
                            1234567.0f,
                            0.0001f,
                            0.00001f,
                            7.038531e-26f,
                            3.4028235e38f,
                            1.17549435e-38f,
                            1.4e-45f,
                            -0.0f,
                            0.0f,
                            1.5e10f,
                            std::numeric_limits<float>::infinity(),
                            -std::numeric_limits<float>::infinity()};
    for (float value : floats) {
        EXPECT_EQ(engine::ShortestText(value), Reference(value)) << Reference(value);
    }
    // Comparing texts tells -0 from 0, which comparing values would not. The last literal is 2^53
    // + 1, which a double cannot hold, so it is stored as 9007199254740992.
    const double doubles[] = {0.1,
                              1.0 / 3.0,
                              1e300,
                              5e-324,
                              2.2250738585072014e-308,
                              100.0,
                              123456789012345678.0,
                              -0.0,
                              9007199254740993.0};
    for (double value : doubles) {
        EXPECT_EQ(engine::ShortestText(value), Reference(value)) << Reference(value);
    }
    EXPECT_EQ(engine::ShortestText(std::numeric_limits<float>::quiet_NaN()), "nan");
}

TEST(NumberText, MatchesToCharsOverRandomBitPatterns) {
    // The fixed seed makes a failure repeat on the next run, since the standard defines this
    // generator's sequence.
    std::mt19937_64 random(20261223);
    int floatMismatches = 0;
    int doubleMismatches = 0;
    for (int i = 0; i < 50000; ++i) {
        const auto bits32 = static_cast<std::uint32_t>(random());
        float f;
        std::memcpy(&f, &bits32, sizeof f);
        const std::uint64_t bits64 = random();
        double d;
        std::memcpy(&d, &bits64, sizeof d);
        // A NaN is unequal to itself, so this skips the NaN patterns, whose text may differ
        // between libraries. Infinities still go through.
        if (f == f && engine::ShortestText(f) != Reference(f)) {
            ADD_FAILURE() << "float " << Reference(f) << " written as " << engine::ShortestText(f);
            // The sixth mismatch of either type ends the whole loop, which keeps a broken writer
            // from flooding the log.
            if (++floatMismatches > 5) {
                break;
            }
        }
        if (d == d && engine::ShortestText(d) != Reference(d)) {
            ADD_FAILURE() << "double " << Reference(d) << " written as " << engine::ShortestText(d);
            if (++doubleMismatches > 5) {
                break;
            }
        }
    }
}

// ReadReal against this machine's from_chars, on the texts a player's store could hold.
TEST(NumberText, ReadsWhatFromCharsReads) {
    const char* texts[] = {"900",  "900.5", "-0",   "1e3",  "2.5E-2", "inf", "-inf",  "nan",
                           "",     " 900",  "+900", "900 ", "0x10",   "1e",  "1e999", "1e-999",
                           "9..1", "-",     ".5",   "5.",   "abc",    "1p3", "00012", "-1e308"};
    for (const char* text : texts) {
        const std::string_view view(text);
        double expected = 0.0;
        const auto [end, error] = std::from_chars(view.data(), view.data() + view.size(), expected);
        // from_chars succeeds on a mere prefix, so the end is checked too: "1e" yields 1 but stops
        // before the e, and "900 " stops before the space. Neither counts as a number.
        const bool reads = error == std::errc() && end == view.data() + view.size();
        const std::optional<double> read = engine::ReadReal(view);
        // Being an ASSERT, this stops the test before an empty optional could be dereferenced
        // below.
        ASSERT_EQ(read.has_value(), reads) << '"' << text << '"';
        if (reads && expected == expected) {
            EXPECT_EQ(*read, expected) << text;
        } else if (reads) {
            EXPECT_NE(*read, *read) << text;  // both nan
        }
    }
}

}  // namespace
