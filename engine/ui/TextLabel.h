#pragma once

#include <string>
#include <utility>

#include "engine/core/Color.h"
#include "engine/scene/Component.h"

namespace engine {

// A line or block of text on a canvas.
class TextLabel : public Component {
public:
    const std::string& text() const { return text_; }
    void SetText(std::string text) { text_ = std::move(text); }

    Color color = Color::White();
    float fontSize = 36.0f;

private:
    std::string text_;
};

}  // namespace engine
