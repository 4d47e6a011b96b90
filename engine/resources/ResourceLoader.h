#pragma once

namespace engine {

// How Resources finds and reads one kind of resource. Each kind specializes this next to the
// kind (see SpriteLoader.h), with:
//
//   static constexpr std::array<std::string_view, N> extensions;  // tried in this order
//   static std::shared_ptr<T> Read(const ResourceFile& file, Log& log);  // nullptr if unusable
//
// so a new kind (audio clips, fonts) is added without touching Resources itself.
template <typename T>
struct ResourceLoader;

}  // namespace engine
