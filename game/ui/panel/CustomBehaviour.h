#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace Trickfield {

// A component that remembers its own scene object and transform after the first look-up, and
// looks them up again once the remembered object is gone.
class CustomBehaviour : public engine::Component {
public:
    engine::SceneObject& cachedSceneObject();
    engine::Transform& cachedTransform();

private:
    engine::Ref<engine::SceneObject> mGo;
    // A transform dies with its object, so the object it belongs to tells whether it is still good.
    engine::Transform* mTrans = nullptr;
    engine::Ref<engine::SceneObject> mTransOwner;
};

}  // namespace Trickfield
