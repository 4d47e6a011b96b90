#include <exception>
#include <new>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/TypeName.h"

namespace stable {
struct Groom {};
struct Stall {
    struct Door {};
};
namespace {
struct Hay {};
}  // namespace
}  // namespace stable

struct Paddock {};
template <typename T>
struct Saddle {};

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

TEST(TypeNameTest, ClassNamesReadTheSameWithoutTheFullDemangler) {
    // The browser build reads class names with its own small reader: they must come out as
    // the full demangler has them, for the panels and modules the game looks up by name.
    for (const std::type_info* type :
         {&typeid(stable::Groom), &typeid(stable::Stall::Door), &typeid(stable::Hay),
          &typeid(Paddock), &typeid(std::exception), &typeid(std::bad_alloc)}) {
        const auto read = engine::DemangleClassName(type->name());
        ASSERT_TRUE(read.has_value()) << type->name();
        EXPECT_EQ(*read, engine::Demangle(type->name())) << type->name();
    }
    // Anything else is left to the caller's fallback, never misread.
    for (const std::type_info* type : {&typeid(Saddle<int>), &typeid(int), &typeid(Paddock*),
                                       &typeid(void (*)(int)), &typeid(std::string)}) {
        EXPECT_FALSE(engine::DemangleClassName(type->name()).has_value()) << type->name();
    }
    for (const char* nonsense : {"", "N", "NE", "N3abE", "0a", "99x", "3abcd", "N3abcE5"}) {
        EXPECT_FALSE(engine::DemangleClassName(nonsense).has_value()) << nonsense;
    }
}

}  // namespace
