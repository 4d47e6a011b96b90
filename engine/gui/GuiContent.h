#pragma once

#include <string>

namespace engine {

// The text of a GUI control and the tooltip shown while the pointer rests on it.
struct GuiContent {
    std::string text;
    std::string tooltip;
};

}  // namespace engine
