#include "game/ui/console/CallStack.h"

#include <cstdlib>
#include <memory>
#include <optional>
#include <string_view>

#include <execinfo.h>

#include "engine/core/TypeName.h"

namespace Trickfield {

namespace {

constexpr int kMaxFrames = 64;

// backtrace_symbols writes "module(mangled+offset) [address]"; the mangled name is replaced by its
// readable form when it demangles, everything else is kept as it came.
std::string ReadableFrame(std::string_view symbol) {
    const auto open = symbol.find('(');
    const auto plus = symbol.find('+', open == std::string_view::npos ? 0 : open);
    if (open == std::string_view::npos || plus == std::string_view::npos || plus == open + 1) {
        return std::string(symbol);
    }
    const std::string mangled(symbol.substr(open + 1, plus - open - 1));
    const std::optional<std::string> demangled = engine::Demangle(mangled.c_str());
    if (!demangled) {
        return std::string(symbol);
    }
    std::string frame = *demangled;
    frame += " (";
    frame += symbol.substr(0, open);
    frame += ')';
    return frame;
}

}  // namespace

std::string CurrentCallStack(int framesToSkip) {
    void* addresses[kMaxFrames];
    const int count = backtrace(addresses, kMaxFrames);
    std::unique_ptr<char*, void (*)(void*)> symbols(backtrace_symbols(addresses, count), std::free);
    std::string text;
    // Frame 0 is this function.
    const int first = 1 + (framesToSkip > 0 ? framesToSkip : 0);
    for (int i = first; i < count; ++i) {
        if (!text.empty()) {
            text += '\n';
        }
        text += symbols ? ReadableFrame(symbols.get()[i]) : std::string("??");
    }
    return text;
}

}  // namespace Trickfield
