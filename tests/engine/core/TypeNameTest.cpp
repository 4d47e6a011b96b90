/*
 * Checks the shortening of C++ type names, both on ready text and on real typeid values.
 */
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/TypeName.h"

namespace stable {
// Lives in a named namespace because an anonymous one would add its own part to the demangled
// name.
struct Groom {};
}  // namespace stable

namespace {

TEST(TypeNameTest, QualifiersAreDroppedAtEveryDepth) {
    // Cutting at the last "::" isn't enough: "a::Box<b::Item, int>" would become "Item, int>". A
    // qualifier may also carry template arguments, as Box<int>:: does before Lid.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"Groom", "Groom"},
        {"a::b::Groom", "Groom"},
        {"a::Box<b::Item, int>", "Box<Item, int>"},
        {"a::Box<int>::Lid", "Lid"},
        {"a::Box<b::c::Item const*, (a::Size)2>", "Box<Item const*, (Size)2>"},
        {"Trickfield::(anonymous namespace)::Hay", "Hay"},
    };
    for (const auto& [demangled, expected] : cases) {
        EXPECT_EQ(engine::UnqualifiedTypeName(demangled), expected) << demangled;
    }
}

TEST(TypeNameTest, ShortNameOfATypeIsItsOwnClassName) {
    EXPECT_EQ(engine::ShortTypeName(typeid(stable::Groom)), "Groom");
    EXPECT_EQ(engine::DemangledTypeName(typeid(stable::Groom)), "stable::Groom");
    // Text that can't be demangled gives an empty optional, not the input back.
    EXPECT_FALSE(engine::Demangle("not a mangled name").has_value());
}

}  // namespace
