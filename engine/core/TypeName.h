#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <typeinfo>

namespace engine {

// The readable form of a mangled symbol, or nothing when it does not demangle. The browser
// build reads only the names of plain classes (DemangleClassName) and ships no full demangler.
std::optional<std::string> Demangle(const char* mangled);

// The readable form of the mangled name of a class that is no template, nested in namespaces
// and classes ("N10Trickfield10HomeScreenE" reads "Trickfield::HomeScreen"), as typeid gives it;
// nothing for any other name.
std::optional<std::string> DemangleClassName(std::string_view mangled);

// The compiler's full name of a type ("Trickfield::AudioManager"), demangled where possible.
std::string DemangledTypeName(const std::type_info& type);

// Drops every namespace and enclosing-class qualifier, inside template arguments too:
// "a::b::Box<c::Item, int>" reads "Box<Item, int>".
std::string UnqualifiedTypeName(std::string_view demangledName);

// A class's own name, as written in its declaration: what the game compares when it looks up
// panels, modules and singletons by class name.
std::string ShortTypeName(const std::type_info& type);

}  // namespace engine
