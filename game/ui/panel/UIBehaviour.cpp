/*
 * Repeats a look-up while its result is null, so a part added later is still found.
 */
#include "game/ui/panel/UIBehaviour.h"

namespace Trickfield {

engine::RectTransform* UIBehaviour::cachedRectTransform() {
    if (mRectTrans == nullptr || !mRectTransOwner) {
        mRectTrans = cachedSceneObject().rectTransform();
        // With no rect transform the owner is emptied too, which makes the next call search again.
        mRectTransOwner = mRectTrans != nullptr ? &mRectTrans->gameObject() : nullptr;
    }
    return mRectTrans;
}

engine::Image* UIBehaviour::cachedImage() {
    if (!mImage) {
        mImage = GetComponent<engine::Image>();
    }
    return mImage.get();
}

engine::TextLabel* UIBehaviour::cachedText() {
    if (!mText) {
        mText = GetComponent<engine::TextLabel>();
    }
    return mText.get();
}

}  // namespace Trickfield
