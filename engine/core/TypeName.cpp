/*
 * Produces readable type names in two steps: the compiler's symbol is demangled, with the raw name
 * as fallback, and a single pass over the text then removes the qualifiers.
 */
#include "engine/core/TypeName.h"

#include <cstdlib>
#include <memory>
#include <vector>

#include <cxxabi.h>

namespace engine {

namespace {

constexpr std::string_view anonymousNamespace = "(anonymous namespace)::";

bool IsOpening(char c) {
    return c == '<' || c == '(' || c == '[';
}
bool IsClosing(char c) {
    return c == '>' || c == ')' || c == ']';
}
bool EndsAName(char c) {
    return c == ',' || c == ' ' || c == '*' || c == '&';
}

}  // namespace

std::string UnqualifiedTypeName(std::string_view name) {
    std::string result;
    // Where the name being read at each bracket depth began in `result`; a qualifier ("x::",
    // with its template arguments) is cut back to there.
    std::vector<std::size_t> nameStart{0};
    std::size_t i = 0;
    while (i < name.size()) {
        // Tested before single characters, because its "(" would open a depth and its space would
        // move the name start.
        if (name.substr(i).starts_with(anonymousNamespace)) {
            i += anonymousNamespace.size();
            continue;
        }
        if (name.substr(i).starts_with("::")) {
            // In "a::b::Box<c::Item, int>", "a" and "b" are cut back to 0; "Box<" then opens a
            // depth starting at 4, so "c" is cut back to there and "Box<" survives.
            result.resize(nameStart.back());
            i += 2;
            continue;
        }
        const char c = name[i++];
        result += c;
        if (IsOpening(c)) {
            nameStart.push_back(result.size());
        } else if (IsClosing(c)) {
            // The outermost entry stays even for an unmatched closing bracket, since back() needs
            // one.
            if (nameStart.size() > 1) {
                nameStart.pop_back();
            }
        } else if (EndsAName(c)) {
            // What precedes the separator is now kept: "const a::B" becomes "const B".
            nameStart.back() = result.size();
        }
    }
    return result;
}

std::optional<std::string> Demangle(const char* mangled) {
    int status = 0;
    // __cxa_demangle returns a malloc'ed buffer that the caller owns, hence std::free as the
    // deleter.
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    if (status != 0 || !demangled) {
        return std::nullopt;
    }
    return std::string(demangled.get());
}

std::string DemangledTypeName(const std::type_info& type) {
    return Demangle(type.name()).value_or(type.name());
}

std::string ShortTypeName(const std::type_info& type) {
    return UnqualifiedTypeName(DemangledTypeName(type));
}

}  // namespace engine
