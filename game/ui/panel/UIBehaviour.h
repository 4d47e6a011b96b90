#pragma once

#include "engine/scene/RectTransform.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "game/ui/panel/CustomBehaviour.h"

namespace Trickfield {

// Adds remembered look-ups of the UI parts that sit on the same object: its rect transform, image
// and text label. Each reads null when the object has no such part.
class UIBehaviour : public CustomBehaviour {
public:
    engine::RectTransform* cachedRectTransform();
    engine::Image* cachedImage();
    // A derived class may point this at a label elsewhere.
    virtual engine::TextLabel* cachedText();

private:
    engine::RectTransform* mRectTrans = nullptr;
    engine::Ref<engine::SceneObject> mRectTransOwner;
    engine::Ref<engine::Image> mImage;
    engine::Ref<engine::TextLabel> mText;
};

}  // namespace Trickfield
