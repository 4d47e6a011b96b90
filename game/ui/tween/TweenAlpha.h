#pragma once

#include <string_view>

#include "engine/scene/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "game/ui/tween/UITweener.h"

namespace Trickfield {

// Fades the object: the alpha of its text label, or else of its image.
class TweenAlpha : public UITweener {
public:
    static constexpr std::string_view kClassName = "TweenAlpha";

    float from = 1.0f;
    float to = 1.0f;

    // The alpha of the faded widget; 1 when the object has neither widget.
    float value();
    void SetValue(float alpha);

    void SetStartToCurrentValue() override { from = value(); }
    void SetEndToCurrentValue() override { to = value(); }
    void SetCurrentValueToStart() override { SetValue(from); }
    void SetCurrentValueToEnd() override { SetValue(to); }

    static TweenAlpha* Begin(engine::SceneObject& object, float duration, float alpha);

protected:
    void OnUpdate(float factor, bool isFinished) override;

private:
    void Cache();

    bool cached_ = false;
    engine::Ref<engine::TextLabel> label_;
    engine::Ref<engine::Image> image_;
};

}  // namespace Trickfield
