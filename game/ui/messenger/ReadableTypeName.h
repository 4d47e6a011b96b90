/*
 * Builds a type's spelling layer by layer: each instantiation matches one outer layer (reference,
 * pointer, const or volatile), recurses on the type beneath and adds that layer's text before or
 * after the result. The recursion ends at an exact match with a listed type, or at the demangled
 * name for the rest. The order of the branches matters, since the first match wins.
 */
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>

#include "engine/core/TypeName.h"

namespace Trickfield {

// A short, readable name of a type for messages: the usual spelling for the built-in types and
// the standard strings ("int", "std::string", "const std::string&"), and the demangled name for
// everything else.
template <typename T>
std::string ReadableTypeName() {
    using Bare = std::remove_cv_t<T>;
    // References come first because the qualifier and pointer tests are false for a reference. For
    // const std::string& this branch strips the reference, the const branch puts its prefix before
    // "std::string", and the result is "const std::string&".
    if constexpr (std::is_lvalue_reference_v<T>) {
        return ReadableTypeName<std::remove_reference_t<T>>() + "&";
    } else if constexpr (std::is_rvalue_reference_v<T>) {
        return ReadableTypeName<std::remove_reference_t<T>>() + "&&";
    } else if constexpr (std::is_pointer_v<Bare> && (std::is_const_v<T> || std::is_volatile_v<T>)) {
        // Qualifiers of a pointer itself are written after the star.
        return ReadableTypeName<Bare>() + (std::is_const_v<T> ? " const" : "") +
               (std::is_volatile_v<T> ? " volatile" : "");
    } else if constexpr (std::is_const_v<T>) {
        return "const " + ReadableTypeName<std::remove_const_t<T>>();
    } else if constexpr (std::is_volatile_v<T>) {
        return "volatile " + ReadableTypeName<std::remove_volatile_t<T>>();
    } else if constexpr (std::is_pointer_v<T>) {
        // Only an unqualified pointer gets here, and the pointee keeps its own qualifiers: const
        // int* gives "const int" plus "*", while int* const gets "int*" plus " const" further up.
        return ReadableTypeName<std::remove_pointer_t<T>>() + "*";
    } else if constexpr (std::is_same_v<T, void>) {
        return "void";
    } else if constexpr (std::is_same_v<T, bool>) {
        return "bool";
    } else if constexpr (std::is_same_v<T, char>) {
        return "char";
    } else if constexpr (std::is_same_v<T, signed char>) {
        // char, signed char and unsigned char are three distinct types, so each needs its own
        // test.
        return "signed char";
    } else if constexpr (std::is_same_v<T, unsigned char>) {
        return "unsigned char";
    } else if constexpr (std::is_same_v<T, short>) {
        return "short";
    } else if constexpr (std::is_same_v<T, unsigned short>) {
        return "unsigned short";
    } else if constexpr (std::is_same_v<T, int>) {
        return "int";
    } else if constexpr (std::is_same_v<T, unsigned int>) {
        return "unsigned int";
    } else if constexpr (std::is_same_v<T, long>) {
        // Fixed-width aliases read as their underlying type, so std::int64_t gives "long" or "long
        // long" depending on the platform.
        return "long";
    } else if constexpr (std::is_same_v<T, unsigned long>) {
        return "unsigned long";
    } else if constexpr (std::is_same_v<T, long long>) {
        return "long long";
    } else if constexpr (std::is_same_v<T, unsigned long long>) {
        return "unsigned long long";
    } else if constexpr (std::is_same_v<T, float>) {
        return "float";
    } else if constexpr (std::is_same_v<T, double>) {
        return "double";
    } else if constexpr (std::is_same_v<T, long double>) {
        return "long double";
    } else if constexpr (std::is_same_v<T, std::string>) {
        return "std::string";
    } else if constexpr (std::is_same_v<T, std::string_view>) {
        return "std::string_view";
    } else if constexpr (std::is_same_v<T, std::nullptr_t>) {
        return "std::nullptr_t";
    } else {
        return engine::DemangledTypeName(typeid(T));
    }
}

}  // namespace Trickfield
