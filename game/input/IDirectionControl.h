#pragma once

#include <glm/vec2.hpp>

namespace Trickfield {

// A direction readable both ways: as four on/off directions and as a vector (y grows downwards).
class IDirectionControl {
public:
    virtual ~IDirectionControl() = default;
    virtual bool Up() const = 0;
    virtual bool Down() const = 0;
    virtual bool Left() const = 0;
    virtual bool Right() const = 0;
    virtual glm::vec2 Value() const = 0;
};

}  // namespace Trickfield
