#pragma once

#include <string>
#include <string_view>
#include <typeinfo>

namespace Trickfield {

// The name of a class as written in its own declaration: demangled, without the namespaces and
// enclosing classes around it ("Trickfield::AudioManager" gives "AudioManager"; template
// arguments keep their qualified names).
std::string ShortTypeName(const std::type_info& type);
std::string WithoutScopes(std::string_view qualifiedName);

}  // namespace Trickfield
