/*
 * Stores position, rotation and scale relative to the parent and derives world values on demand by
 * walking up the parent chain. Nothing is cached, so a change to an ancestor shows at once in
 * everything below it. World setters go the other way and turn the given value into a local one
 * through the parent's inverse. SetParent keeps the parent pointer and the child lists in
 * agreement, then lets the owning object work out its active state again.
 */
#include "engine/scene/Transform.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>

#include "engine/scene/SceneObject.h"

namespace engine {

namespace {

// Brings an angle into [0, 360). fmod keeps the sign of its input, so -450 gives -90 and then 270,
// while 725 gives 5 directly.
float Wrap360(float degrees) {
    float wrapped = std::fmod(degrees, 360.0f);
    if (wrapped < 0.0f) {
        wrapped += 360.0f;
    }
    // Values a hair under 360 after rounding read as 0.
    return wrapped >= 359.9999f ? 0.0f : wrapped;
}

}  // namespace

glm::quat QuaternionFromEuler(const glm::vec3& degrees) {
    const glm::vec3 r = glm::radians(degrees);
    const glm::quat qx = glm::angleAxis(r.x, glm::vec3(1, 0, 0));
    const glm::quat qy = glm::angleAxis(r.y, glm::vec3(0, 1, 0));
    const glm::quat qz = glm::angleAxis(r.z, glm::vec3(0, 0, 1));
    // The rightmost factor acts first. EulerFromQuaternion reads matrix cells that hold only for
    // this order, so the two must change together.
    return qy * qx * qz;
}

glm::vec3 EulerFromQuaternion(const glm::quat& rotation) {
    // glm indexes column first, so m[2][1] is the y part of the turned z axis, which equals
    // -sin(x) in this convention.
    const glm::mat3 m = glm::mat3_cast(glm::normalize(rotation));
    // Rounding can push the value slightly past 1, where asin would return NaN.
    const float sinX = std::clamp(-m[2][1], -1.0f, 1.0f);
    const float x = std::asin(sinX);
    float y = 0.0f;
    float z = 0.0f;
    // Near 90 degrees of x the cosine of x approaches zero and both arguments of each atan2 vanish
    // with it. The limit of 0.9999 is reached at about 89.2 degrees.
    if (std::abs(sinX) < 0.9999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Looking straight up or down: only the sum of y and z is defined; put it all on y.
        y = std::atan2(-m[0][2], m[0][0]);
    }
    return {Wrap360(glm::degrees(x)), Wrap360(glm::degrees(y)), Wrap360(glm::degrees(z))};
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    // Refusing this transform itself and its descendants keeps the tree free of cycles; with one,
    // the walks up the parent chain would never end.
    if (parent == parent_ || parent == this || (parent != nullptr && parent->IsChildOf(*this))) {
        return;
    }
    // World values and the active state depend on the current parent, so they are read before the
    // links change.
    const glm::vec3 worldPosition = position();
    const glm::quat worldRotation = rotation();
    const glm::vec3 worldScale = lossyScale();
    const bool wasActive = owner_.activeInHierarchy();

    if (parent_ != nullptr) {
        std::erase(parent_->children_, this);
    }
    parent_ = parent;
    if (parent_ != nullptr) {
        parent_->children_.push_back(this);
    }
    if (worldPositionStays) {
        SetRotation(worldRotation);
        SetPosition(worldPosition);
        const glm::vec3 parentScale = parent_ != nullptr ? parent_->lossyScale() : glm::vec3(1.0f);
        // Scales divide per axis: a world scale of 2 under a parent scale of 4 becomes a local
        // 0.5.
        localScale = worldScale / parentScale;
    }
    // Comes last because the owner looks at the new parent to find its active state.
    owner_.OnParentChanged(wasActive);
}

Transform* Transform::GetChild(std::size_t index) const {
    return index < children_.size() ? children_[index] : nullptr;
}

Transform* Transform::Find(std::string_view path) const {
    const Transform* current = this;
    // Each round consumes one name: "a/b" looks for "a", then for "b" below it. Only the first
    // child with a matching name is followed, with no return to a later sibling of the same name.
    while (!path.empty() && current != nullptr) {
        const std::size_t slash = path.find('/');
        const std::string_view name = path.substr(0, slash);
        const Transform* next = nullptr;
        for (const Transform* child : current->children_) {
            if (child->gameObject().name() == name) {
                next = child;
                break;
            }
        }
        current = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    // With an empty path the loop never runs and the result is null, not this transform.
    return const_cast<Transform*>(current == this ? nullptr : current);
}

std::size_t Transform::GetSiblingIndex() const {
    if (parent_ == nullptr) {
        return 0;
    }
    const auto it = std::find(parent_->children_.begin(), parent_->children_.end(), this);
    return static_cast<std::size_t>(it - parent_->children_.begin());
}

void Transform::SetSiblingIndex(std::size_t index) {
    if (parent_ == nullptr) {
        return;
    }
    auto& siblings = parent_->children_;
    // The transform is taken out first, so the index counts positions among the other siblings.
    // Moving A to 1 in [A, B, C] gives [B, A, C], and too large an index is cut to the end.
    std::erase(siblings, this);
    index = std::min(index, siblings.size());
    siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(index), this);
}

void Transform::SetAsLastSibling() {
    // The full count is one more than the siblings left after removal, so the clamp in
    // SetSiblingIndex puts it at the end.
    SetSiblingIndex(parent_ ? parent_->children_.size() : 0);
}

void Transform::SetAsFirstSibling() {
    SetSiblingIndex(0);
}

// The walk starts at this transform, so a transform counts as a child of itself.
bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t != nullptr; t = t->parent_) {
        if (t == &ancestor) {
            return true;
        }
    }
    return false;
}

glm::vec3 Transform::localEulerAngles() const {
    return EulerFromQuaternion(localRotation);
}

void Transform::SetLocalEulerAngles(const glm::vec3& degrees) {
    localRotation = QuaternionFromEuler(degrees);
}

glm::mat4 Transform::localToWorldMatrix() const {
    // Translation * rotation * scale, written out: drawing asks for every mesh's matrix each
    // frame, through chains of joints, and three full matrix products per level add up.
    const auto local = [](const Transform& t) {
        const glm::mat3 turn = glm::mat3_cast(t.localRotation);
        glm::mat4 m(1.0f);
        m[0] = glm::vec4(turn[0] * t.localScale.x, 0.0f);
        m[1] = glm::vec4(turn[1] * t.localScale.y, 0.0f);
        m[2] = glm::vec4(turn[2] * t.localScale.z, 0.0f);
        m[3] = glm::vec4(t.localPosition, 1.0f);
        return m;
    };
    glm::mat4 world = local(*this);
    for (const Transform* up = parent_; up != nullptr; up = up->parent_) {
        // The parent's matrix stands on the left, so a point goes through the innermost transform
        // first.
        world = local(*up) * world;
    }
    return world;
}

glm::vec3 Transform::position() const {
    return parent_ != nullptr ? parent_->TransformPoint(localPosition) : localPosition;
}

void Transform::SetPosition(const glm::vec3& worldPosition) {
    localPosition =
        parent_ != nullptr ? parent_->InverseTransformPoint(worldPosition) : worldPosition;
}

glm::quat Transform::rotation() const {
    return parent_ != nullptr ? parent_->rotation() * localRotation : localRotation;
}

void Transform::SetRotation(const glm::quat& worldRotation) {
    // World rotation is parent times local, so the parent's inverse must be applied from the left.
    localRotation =
        parent_ != nullptr ? glm::inverse(parent_->rotation()) * worldRotation : worldRotation;
}

glm::vec3 Transform::eulerAngles() const {
    return EulerFromQuaternion(rotation());
}

void Transform::SetEulerAngles(const glm::vec3& degrees) {
    SetRotation(QuaternionFromEuler(degrees));
}

glm::vec3 Transform::lossyScale() const {
    // Multiplies per axis and leaves rotation out, so below a turned, unevenly scaled parent the
    // result is an approximation.
    return parent_ != nullptr ? parent_->lossyScale() * localScale : localScale;
}

glm::vec3 Transform::forward() const {
    return rotation() * glm::vec3(0, 0, 1);
}

glm::vec3 Transform::right() const {
    return rotation() * glm::vec3(1, 0, 0);
}

glm::vec3 Transform::up() const {
    return rotation() * glm::vec3(0, 1, 0);
}

glm::vec3 Transform::TransformPoint(const glm::vec3& localPoint) const {
    return glm::vec3(localToWorldMatrix() * glm::vec4(localPoint, 1.0f));
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& worldPoint) const {
    // The full matrix is inverted on each call, so callers with many points do better to keep the
    // inverse.
    return glm::vec3(glm::inverse(localToWorldMatrix()) * glm::vec4(worldPoint, 1.0f));
}

void Transform::RotateAround(const glm::vec3& point, const glm::vec3& axis, float degrees) {
    if (glm::length(axis) == 0.0f) {
        return;
    }
    const glm::quat turn = glm::angleAxis(glm::radians(degrees), glm::normalize(axis));
    // The offset from the point is turned and added back: about the origin and the y axis, 90
    // degrees take (1, 0, 0) to (0, 0, -1).
    SetPosition(point + turn * (position() - point));
    SetRotation(turn * rotation());
}

void Transform::Rotate(const glm::vec3& eulerDegrees) {
    // Multiplying on the right turns about the transform's own axes; RotateAround multiplies on
    // the left to turn about a world axis.
    localRotation = localRotation * QuaternionFromEuler(eulerDegrees);
}

void Transform::Translate(const glm::vec3& worldOffset) {
    SetPosition(position() + worldOffset);
}

void Transform::LookAt(const glm::vec3& target, const glm::vec3& worldUp) {
    const glm::vec3 direction = target - position();
    // A target at the transform's own position gives no direction to normalize, so the rotation
    // stays as it is.
    if (glm::length(direction) == 0.0f) {
        return;
    }
    // The left-handed variant maps +z to the direction, which matches forward().
    SetRotation(glm::quatLookAtLH(glm::normalize(direction), worldUp));
}

}  // namespace engine
