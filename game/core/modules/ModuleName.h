#pragma once

#include <string>
#include <typeinfo>

#include "engine/core/TypeName.h"

namespace Trickfield {

// The name a module is registered under: its class name without namespaces.
inline std::string ModuleName(const std::type_info& type) {
    return engine::ShortTypeName(type);
}

template <typename T>
std::string ModuleName() {
    return ModuleName(typeid(T));
}

}  // namespace Trickfield
