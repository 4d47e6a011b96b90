/*
 * Pins the exact text that types and whole signatures are turned into, as the messenger's error
 * messages quote it. Common types have a short spelling, and others show the demangled name with
 * its qualifiers added back.
 */
#include "game/ui/messenger/ReadableTypeName.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/ui/messenger/MessengerHandler.h"

namespace Trickfield {
namespace {

// A type without a short spelling; the anonymous namespace is part of its demangled name.
struct Saddle {};

TEST(ReadableTypeNameTest, CommonTypesReadAsWritten) {
    EXPECT_EQ(ReadableTypeName<int>(), "int");
    EXPECT_EQ(ReadableTypeName<float>(), "float");
    EXPECT_EQ(ReadableTypeName<bool>(), "bool");
    EXPECT_EQ(ReadableTypeName<double>(), "double");
    EXPECT_EQ(ReadableTypeName<unsigned long long>(), "unsigned long long");
    EXPECT_EQ(ReadableTypeName<std::string>(), "std::string");
    EXPECT_EQ(ReadableTypeName<const std::string&>(), "const std::string&");
    EXPECT_EQ(ReadableTypeName<std::string&&>(), "std::string&&");
    EXPECT_EQ(ReadableTypeName<const char*>(), "const char*");
    // Here const belongs to the pointer, so it must follow the star, unlike in const char*.
    EXPECT_EQ(ReadableTypeName<int* const>(), "int* const");
}

TEST(ReadableTypeNameTest, OtherTypesFallBackToTheDemangledName) {
    EXPECT_EQ(ReadableTypeName<Saddle>(), "Trickfield::(anonymous namespace)::Saddle");
    EXPECT_EQ(ReadableTypeName<const Saddle&>(),
              "const Trickfield::(anonymous namespace)::Saddle&");
    // The allocator and the space in "> >" come from the demangler, so this text depends on the
    // toolchain.
    EXPECT_EQ(ReadableTypeName<std::vector<int>>(), "std::vector<int, std::allocator<int> >");
}

TEST(ReadableTypeNameTest, SignaturesNameResultAndArguments) {
    EXPECT_EQ(MessengerHandler<void()>::SignatureName(), "void()");
    EXPECT_EQ(MessengerHandler<int(std::string)>::SignatureName(), "int(std::string)");
    EXPECT_EQ((MessengerHandler<void(int, float, const std::string&)>::SignatureName()),
              "void(int, float, const std::string&)");
    // The fallback name also serves as a result type within a signature.
    EXPECT_EQ(MessengerHandler<Saddle(bool)>::SignatureName(),
              "Trickfield::(anonymous namespace)::Saddle(bool)");
}

}  // namespace
}  // namespace Trickfield
