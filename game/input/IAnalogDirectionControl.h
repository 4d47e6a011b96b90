#pragma once

#include <glm/vec2.hpp>

namespace Trickfield {

// A continuous direction, such as a stick; y grows downwards.
class IAnalogDirectionControl {
public:
    virtual ~IAnalogDirectionControl() = default;
    virtual glm::vec2 Value() const = 0;
};

}  // namespace Trickfield
