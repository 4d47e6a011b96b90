/*
 * Lets Resources load text assets by supplying the extensions to try and the Read function.
 */
#pragma once

#include <array>
#include <memory>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/resources/ResourceFile.h"
#include "engine/resources/ResourceLoader.h"
#include "engine/resources/TextAsset.h"

namespace engine {

template <>
struct ResourceLoader<TextAsset> {
    // With notes.txt and notes.json in one folder, the .txt is served.
    static constexpr std::array<std::string_view, 3> extensions{".txt", ".json", ".md"};
    static std::shared_ptr<TextAsset> Read(const ResourceFile& file, Log& log);
};

}  // namespace engine
