/*
 * A Ref that reads empty triggers a fresh look-up; the raw transform pointer is reused only while
 * its owner's Ref is set.
 */
#include "game/ui/panel/CustomBehaviour.h"

namespace Trickfield {

engine::SceneObject& CustomBehaviour::cachedSceneObject() {
    if (!mGo) {
        mGo = &gameObject();
    }
    return *mGo;
}

engine::Transform& CustomBehaviour::cachedTransform() {
    if (mTrans == nullptr || !mTransOwner) {
        mTrans = &transform();
        mTransOwner = &mTrans->gameObject();
    }
    return *mTrans;
}

}  // namespace Trickfield
