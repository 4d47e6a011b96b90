/*
 * Generates GUIDs with and without an explicit Random, checking their version 4 shape, that they
 * are distinct and that equal seeds give equal output.
 */
#include "engine/core/Guid.h"

#include <gtest/gtest.h>

#include <regex>
#include <set>

#include "engine/core/Random.h"

namespace engine {
namespace {

// Lower-case hex, 8-4-4-4-12, version nibble 4, variant bits 10xx.
const std::regex kVersion4("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}");

TEST(GuidTest, NewGuidsAreWellFormedVersion4AndDistinct) {
    std::set<std::string> seen;
    for (int i = 0; i < 2000; ++i) {
        const std::string guid = NewGuid();
        ASSERT_TRUE(std::regex_match(guid, kVersion4)) << guid;
        seen.insert(guid);
    }
    EXPECT_EQ(seen.size(), 2000u);
}

TEST(GuidTest, SeededGeneratorRepeatsItsGuids) {
    Random first(5);
    Random second(5);
    const std::string guid = NewGuid(first);
    EXPECT_TRUE(std::regex_match(guid, kVersion4)) << guid;
    EXPECT_EQ(guid, NewGuid(second));
    // By now first has already yielded one GUID, so its next one must differ even though the seed
    // is the same.
    EXPECT_NE(guid, NewGuid(first));
}

}  // namespace
}  // namespace engine
