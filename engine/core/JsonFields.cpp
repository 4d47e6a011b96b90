#include "engine/core/JsonFields.h"

namespace engine::JsonFields {

std::optional<Json> Parse(std::string_view text, const std::function<void(std::string)>& problem) {
    try {
        return Json::parse(text);
    } catch (const Json::exception& error) {
        // Not only syntax: a number beyond every range fails the parse too.
        problem(std::string("not valid JSON: ") + error.what());
        return std::nullopt;
    }
}

std::optional<glm::vec3> Vec3(const Json& value) {
    if (value.is_array() && value.size() == 3 && value[0].is_number() && value[1].is_number() &&
        value[2].is_number()) {
        return glm::vec3(value[0].get<float>(), value[1].get<float>(), value[2].get<float>());
    }
    return std::nullopt;
}

}  // namespace engine::JsonFields
