/*
 * Blends an object's world position between two ends that are looked up afresh on each update.
 * OnUpdate asks From and To, which both go through End to choose the stored point or the target's
 * present position. InitPositions has to run before an end that is the object's own transform is
 * used, because End then returns the point stored there.
 */
#include "game/ui/tween/TweenPositionAdvanced.h"

#include <string>

#include "engine/core/Log.h"

namespace Trickfield {

engine::Transform& TweenPositionAdvanced::cachedTransform() {
    if (mTrans == nullptr) {
        mTrans = &transform();
    }
    return *mTrans;
}

void TweenPositionAdvanced::InitPositions() {
    // Later calls keep the first snapshot; taking it again halfway through a move would put the
    // already moved position in as the end.
    if (isInit) {
        return;
    }
    engine::Transform& own = cachedTransform();
    if (from == &own) {
        fromPosition = own.position();
    }
    if (to == &own) {
        toPosition = own.position();
    }
    isInit = true;
}

glm::vec3 TweenPositionAdvanced::End(bool absolute, engine::Transform* target,
                                     const glm::vec3& fixed, const char* which) {
    // The object's own transform is never read live here. With the start read live and the end at
    // 10, two updates at factor 0.5 would give 5 and then 7.5.
    if (absolute || target == &cachedTransform()) {
        return fixed;
    }
    if (target == nullptr) {
        // From and To run on every update, so the flag limits this to one message per component,
        // shared by both ends.
        if (!reportedMissingEnd_) {
            reportedMissingEnd_ = true;
            log().Error(std::string("TweenPositionAdvanced on ") + gameObject().Path() +
                        " has no '" + which + "' transform; using its fixed point");
        }
        return fixed;
    }
    return target->position();
}

glm::vec3 TweenPositionAdvanced::From() {
    return End(absoluteFrom, from, fromPosition, "from");
}

glm::vec3 TweenPositionAdvanced::To() {
    return End(absoluteTo, to, toPosition, "to");
}

void TweenPositionAdvanced::OnUpdate(float factor, bool /*isFinished*/) {
    // The factor is not clamped, so a curve may overshoot: 1.2 between 0 and 10 gives 12.
    SetValue(From() * (1.0f - factor) + To() * factor);
}

void TweenPositionAdvanced::SetStartToCurrentValue() {
    InitPositions();
    if (absoluteFrom) {
        fromPosition = value();
    } else if (from != nullptr) {
        // A followed end is captured by moving the followed transform itself to this object, not
        // by storing a point.
        from->SetPosition(value());
    }
}

void TweenPositionAdvanced::SetEndToCurrentValue() {
    InitPositions();
    if (absoluteTo) {
        toPosition = value();
    } else if (to != nullptr) {
        to->SetPosition(value());
    }
}

void TweenPositionAdvanced::SetCurrentValueToStart() {
    // With no transform to follow and no fixed end chosen, the object stays where it is.
    if (absoluteFrom) {
        SetValue(fromPosition);
    } else if (from != nullptr) {
        SetValue(from->position());
    }
}

void TweenPositionAdvanced::SetCurrentValueToEnd() {
    if (absoluteTo) {
        SetValue(toPosition);
    } else if (to != nullptr) {
        SetValue(to->position());
    }
}

TweenPositionAdvanced* TweenPositionAdvanced::Begin(engine::SceneObject& object, float duration,
                                                    engine::Transform* from,
                                                    engine::Transform* to) {
    return UITweener::Begin<TweenPositionAdvanced>(object, duration,
                                                   [&](TweenPositionAdvanced& tween) {
                                                       tween.from = from;
                                                       tween.to = to;
                                                       // Begin may return a tween that was used before,
                                                       // with isInit already true; clearing it makes
                                                       // InitPositions take a new snapshot.
                                                       tween.isInit = false;
                                                       tween.InitPositions();
                                                   });
}

TweenPositionAdvanced* TweenPositionAdvanced::Begin(engine::SceneObject& object, float duration,
                                                    const glm::vec3& fromPosition,
                                                    const glm::vec3& toPosition) {
    return UITweener::Begin<TweenPositionAdvanced>(object, duration,
                                                   [&](TweenPositionAdvanced& tween) {
                                                       tween.fromPosition = fromPosition;
                                                       tween.toPosition = toPosition;
                                                   });
}

}  // namespace Trickfield
