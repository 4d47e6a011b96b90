#pragma once

#include <string>

namespace engine {

// A text file from the assets, read as it is (no newline or encoding changes).
struct TextAsset {
    std::string name;  // e.g. "tricks"
    std::string text;
};

}  // namespace engine
