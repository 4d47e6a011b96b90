/*
 * Turns a type_info into a readable name where the compiler offers demangling; elsewhere, or when
 * demangling fails, gives the implementation's raw name.
 */
#include "game/ui/messenger/ReadableTypeName.h"

#include <cstdlib>
#include <memory>

#if defined(__GNUG__)
#include <cxxabi.h>
#endif

namespace Trickfield {

std::string DemangledTypeName(const std::type_info& type) {
#if defined(__GNUG__)
    int status = 0;
    // The demangler returns a malloc'ed buffer, so it goes back through free.
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    if (status == 0 && demangled) {
        return demangled.get();
    }
#endif
    return type.name();
}

}  // namespace Trickfield
