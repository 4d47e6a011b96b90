#pragma once

#include <array>
#include <memory>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/resources/ResourceFile.h"
#include "engine/resources/ResourceLoader.h"
#include "engine/resources/Sprite.h"

namespace engine {

// Sprites are PNG files; the size comes from the header chunk.
template <>
struct ResourceLoader<Sprite> {
    static constexpr std::array<std::string_view, 1> extensions{".png"};
    static std::shared_ptr<Sprite> Read(const ResourceFile& file, Log& log);
};

}  // namespace engine
