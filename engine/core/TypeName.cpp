#include "engine/core/TypeName.h"

#include <cstdlib>
#include <memory>
#include <vector>

#ifndef __EMSCRIPTEN__
#include <cxxabi.h>
#endif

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

std::optional<std::string> DemangleClassName(std::string_view mangled) {
    // <name> is N <parts> E for a nested name, else one part; "St" stands for "std::".
    const bool nested = mangled.size() > 2 && mangled.front() == 'N' && mangled.back() == 'E';
    std::string_view rest = nested ? mangled.substr(1, mangled.size() - 2) : mangled;
    std::string result;
    int parts = 0;
    const bool inStd = rest.starts_with("St");
    if (inStd) {
        result = "std";
        rest.remove_prefix(2);
    }
    while (!rest.empty()) {
        // <source-name> is the length in decimal, then that many characters.
        std::size_t digits = 0;
        std::size_t length = 0;
        while (digits < rest.size() && digits < 6 && rest[digits] >= '0' && rest[digits] <= '9') {
            length = length * 10 + static_cast<std::size_t>(rest[digits] - '0');
            ++digits;
        }
        if (digits == 0 || rest[0] == '0' || length > rest.size() - digits) {
            return std::nullopt;
        }
        const std::string_view part = rest.substr(digits, length);
        rest.remove_prefix(digits + length);
        if (!result.empty()) {
            result += "::";
        }
        result += part.starts_with("_GLOBAL__N") ? std::string_view("(anonymous namespace)") : part;
        ++parts;
    }
    // Without N...E there is one part (after "St" at most); a nested name has two or more.
    const int names = parts + (inStd ? 1 : 0);
    if (parts == 0 || (nested ? names < 2 : parts > 1)) {
        return std::nullopt;
    }
    return result;
}

#ifdef __EMSCRIPTEN__
std::optional<std::string> Demangle(const char* mangled) {
    return DemangleClassName(mangled);
}
#else
std::optional<std::string> Demangle(const char* mangled) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    if (status != 0 || !demangled) {
        return std::nullopt;
    }
    return std::string(demangled.get());
}
#endif

std::string DemangledTypeName(const std::type_info& type) {
    return Demangle(type.name()).value_or(type.name());
}

std::string ShortTypeName(const std::type_info& type) {
    return UnqualifiedTypeName(DemangledTypeName(type));
}

}  // namespace engine
