#pragma once

#include <string>
#include <string_view>
#include <typeinfo>

namespace Trickfield {

// Strips every namespace and enclosing-class qualifier from a demangled type name, inside
// template arguments too: "a::b::Box<c::Item, int>" reads "Box<Item, int>".
std::string UnqualifiedTypeName(std::string_view demangledName);

// The name a module is registered under: its class name without namespaces.
std::string ModuleName(const std::type_info& type);

// The compiler's full name of a type, demangled where the toolchain allows it.
std::string FullTypeName(const std::type_info& type);

template <typename T>
std::string ModuleName() {
    return ModuleName(typeid(T));
}

}  // namespace Trickfield
