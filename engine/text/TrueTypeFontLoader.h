#pragma once

#include <array>
#include <memory>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/resources/ResourceFile.h"
#include "engine/resources/ResourceLoader.h"
#include "engine/text/TrueTypeFont.h"

namespace engine {

// Fonts load through Resources like any other content: resources.Load<TrueTypeFont>("Fonts/X").
template <>
struct ResourceLoader<TrueTypeFont> {
    static constexpr std::array<std::string_view, 1> extensions{".ttf"};
    static std::shared_ptr<TrueTypeFont> Read(const ResourceFile& file, Log& log);
};

}  // namespace engine
