#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include <glm/vec3.hpp>
#include <nlohmann/json.hpp>

namespace engine {

// The fields the readers of authored JSON (animation graphs, rigs) have in common. They keep the
// authored member order and report what is wrong as problems rather than exceptions.
namespace JsonFields {

using Json = nlohmann::ordered_json;

// The text as JSON, or nothing after telling `problem` why ("not valid JSON: ...").
std::optional<Json> Parse(std::string_view text, const std::function<void(std::string)>& problem);

// Three numbers [x, y, z], or nothing.
std::optional<glm::vec3> Vec3(const Json& value);

}  // namespace JsonFields

}  // namespace engine
