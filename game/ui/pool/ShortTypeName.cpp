/*
 * Turns runtime type information into a bare class name by demangling it and then dropping the
 * scope prefixes that stand outside brackets.
 */
#include "game/ui/pool/ShortTypeName.h"

#include <cstdlib>
#include <memory>

#include <cxxabi.h>

namespace Trickfield {

std::string WithoutScopes(std::string_view qualifiedName) {
    std::size_t start = 0;
    int depth = 0;
    for (std::size_t i = 0; i < qualifiedName.size(); ++i) {
        const char c = qualifiedName[i];
        // Brackets raise the depth so that a :: inside them is not taken as a scope: "A::B<C::D>"
        // gives "B<C::D>".
        if (c == '<' || c == '(') {
            ++depth;
        } else if (c == '>' || c == ')') {
            --depth;
        } else if (depth == 0 && c == ':' && i + 1 < qualifiedName.size() &&
                   qualifiedName[i + 1] == ':') {
            start = i + 2;
            ++i;
        }
    }
    return std::string(qualifiedName.substr(start));
}

std::string ShortTypeName(const std::type_info& type) {
    int status = 0;
    // The demangler allocates its result with malloc, so free has to be the deleter.
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    return WithoutScopes(status == 0 && demangled ? demangled.get() : type.name());
}

}  // namespace Trickfield
