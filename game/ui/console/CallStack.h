#pragma once

#include <string>

namespace Trickfield {

// The call stack of the calling thread, one frame per line, innermost first, with C++ names
// demangled where the symbol is known. `framesToSkip` drops that many frames below the caller
// (0 starts at the function that asked).
std::string CurrentCallStack(int framesToSkip = 0);

}  // namespace Trickfield
