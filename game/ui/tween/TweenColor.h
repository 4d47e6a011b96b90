#pragma once

#include <string_view>

#include "engine/core/Color.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "game/ui/tween/UITweener.h"

namespace Trickfield {

// Blends the colour of the object's image, or else its text label, or else the first image among
// its children.
class TweenColor : public UITweener {
public:
    static constexpr std::string_view kClassName = "TweenColor";

    engine::Color from = engine::Color::White();
    engine::Color to = engine::Color::White();

    // The colour of the tinted widget; white when there is none.
    engine::Color value();
    void SetValue(const engine::Color& color);

    void SetStartToCurrentValue() override { from = value(); }
    void SetEndToCurrentValue() override { to = value(); }
    void SetCurrentValueToStart() override { SetValue(from); }
    void SetCurrentValueToEnd() override { SetValue(to); }

    static TweenColor* Begin(engine::SceneObject& object, float duration,
                             const engine::Color& color);

protected:
    void OnUpdate(float factor, bool isFinished) override;

private:
    void Cache();

    bool cached_ = false;
    engine::Ref<engine::Image> image_;
    engine::Ref<engine::TextLabel> label_;
};

}  // namespace Trickfield
