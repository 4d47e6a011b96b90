/*
 * Checks the seeded random generator: equal seeds repeat the same sequence, integer ranges leave
 * out their upper bound, and float ranges stay within theirs. Fixed seeds make the statistical
 * checks give the same result on every run.
 */
#include "engine/core/Random.h"

#include <gtest/gtest.h>

#include <climits>
#include <map>
#include <vector>

namespace engine {
namespace {

std::vector<int> Draws(Random& random, int count) {
    std::vector<int> values;
    for (int i = 0; i < count; ++i) {
        values.push_back(random.Range(0, 1000000));
    }
    return values;
}

TEST(RandomTest, SameSeedGivesSameDrawsAndReseedingStartsOver) {
    Random first(42);
    Random second(42);
    Random other(43);
    const auto drawn = Draws(first, 20);
    EXPECT_EQ(drawn, Draws(second, 20));
    EXPECT_NE(drawn, Draws(other, 20));

    // The generator has already made 20 draws here, so seeding must discard its progress and not
    // just store the number.
    first.Seed(42);
    EXPECT_EQ(drawn, Draws(first, 20));
}

TEST(RandomTest, IntegerRangeCoversEveryValueEvenlyAndNeverTheUpperBound) {
    Random random(7);
    std::map<int, int> counts;
    constexpr int kDraws = 60000;
    for (int i = 0; i < kDraws; ++i) {
        ++counts[random.Range(-2, 4)];
    }
    // -2 up to but not including 4 gives six values: -2, -1, 0, 1, 2 and 3.
    ASSERT_EQ(counts.size(), 6u);
    EXPECT_EQ(counts.begin()->first, -2);
    EXPECT_EQ(counts.rbegin()->first, 3);
    for (const auto& [value, count] : counts) {
        // 10000 expected each; a biased draw would be far outside this band.
        EXPECT_NEAR(count, kDraws / 6, 500) << value;
    }
}

TEST(RandomTest, DegenerateIntegerRangesYieldTheLowerBound) {
    Random random(1);
    EXPECT_EQ(random.Range(5, 6), 5);
    EXPECT_EQ(random.Range(5, 5), 5);
    // Empty and reversed ranges must return the lower bound, not divide by a width of zero or a
    // negative one.
    EXPECT_EQ(random.Range(5, 2), 5);
    // The width of this range doesn't fit in an int, so computing it as INT_MAX - INT_MIN in int
    // would overflow.
    const int wide = random.Range(INT_MIN, INT_MAX);
    EXPECT_LT(wide, INT_MAX);
}

TEST(RandomTest, FloatRangeStaysInsideAndIsCentred) {
    Random random(9);
    double sum = 0;
    constexpr int kDraws = 20000;
    for (int i = 0; i < kDraws; ++i) {
        const float value = random.Range(-1.5f, 2.5f);
        ASSERT_GE(value, -1.5f);
        ASSERT_LE(value, 2.5f);
        sum += value;
    }
    // The middle of the range is (-1.5 + 2.5) / 2 = 0.5.
    EXPECT_NEAR(sum / kDraws, 0.5, 0.05);
    EXPECT_EQ(random.Range(3.0f, 3.0f), 3.0f);
    EXPECT_EQ(random.Range(3.0f, 1.0f), 3.0f);
}

}  // namespace
}  // namespace engine
