/*
 * Turns a time into a rig pose by blending between stored keys. AddKey appends one row of
 * jointCount_ turns and offsets per key to two flat arrays and marks the joints that ever leave
 * rest. Sample brings the time into range, picks the two keys around it and lets Interpolate blend
 * them, still as Euler angles, before converting to quaternions. Keys must arrive in ascending
 * time, because nothing sorts them and Sample searches them by bisection.
 */
#include "engine/anim/PoseClip.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/scene/Transform.h"

namespace engine {

PoseClip::PoseClip(std::string name, std::size_t jointCount)
    : name_(std::move(name)), jointCount_(jointCount), moves_(jointCount, 0) {}

// Missing entries become zero, so each key adds a full row and the index key * jointCount_ + joint
// stays valid.
void PoseClip::AddKey(float time, std::span<const glm::vec3> turns,
                      std::span<const glm::vec3> offsets) {
    times_.push_back(time);
    for (std::size_t j = 0; j < jointCount_; ++j) {
        const glm::vec3 turn = j < turns.size() ? turns[j] : glm::vec3(0.0f);
        const glm::vec3 offset = j < offsets.size() ? offsets[j] : glm::vec3(0.0f);
        turns_.push_back(turn);
        offsets_.push_back(offset);
        if (turn != glm::vec3(0.0f) || offset != glm::vec3(0.0f)) {
            moves_[j] = 1;
        }
    }
}

float PoseClip::Wrap(float time) const {
    // A NaN or infinite time would otherwise upset the key search in Sample.
    if (!std::isfinite(time)) {
        return 0.0f;
    }
    if (loop && duration > 0.0f) {
        const float wrapped = std::fmod(time, duration);
        // fmod keeps the sign of the time: with a duration of 1.5, a time of -0.25 stays -0.25 and
        // becomes 1.25 here.
        return wrapped < 0.0f ? wrapped + duration : wrapped;
    }
    return std::clamp(time, 0.0f, std::max(duration, 0.0f));
}

std::size_t PoseClip::Neighbour(std::size_t key, int step) const {
    const auto n = static_cast<long>(times_.size());
    const long k = static_cast<long>(key) + step;
    if (loop) {
        // The second modulo handles stepping back from key 0: with three keys, -1 becomes 2.
        return static_cast<std::size_t>(((k % n) + n) % n);
    }
    return static_cast<std::size_t>(std::clamp(k, 0L, n - 1));
}

// Shifts a key by whole laps: with a duration of 1.5, the last key at 1.0 lies at -0.5 when seen
// from key 0.
float PoseClip::TimeOf(std::size_t key, int wraps) const {
    return times_[key] + static_cast<float>(wraps) * duration;
}

glm::vec3 PoseClip::Interpolate(const std::vector<glm::vec3>& values, std::size_t joint,
                                std::size_t a, std::size_t b, float u, float span) const {
    const glm::vec3& pa = values[a * jointCount_ + joint];
    const glm::vec3& pb = values[b * jointCount_ + joint];
    if (curve == Curve::Linear) {
        return pa + (pb - pa) * u;
    }
    // Tangents from the neighbouring keys (a Catmull-Rom curve over uneven key times); the ends
    // of a one-shot clip come to rest.
    auto tangent = [&](std::size_t key) {
        const std::size_t n = times_.size();
        if (!loop && (key == 0 || key == n - 1)) {
            return glm::vec3(0.0f);
        }
        const std::size_t before = Neighbour(key, -1);
        const std::size_t after = Neighbour(key, 1);
        const float tBefore = TimeOf(before, loop && key == 0 ? -1 : 0);
        const float tAfter = TimeOf(after, loop && key == n - 1 ? 1 : 0);
        // The floor avoids dividing by zero when neighbouring keys share a time.
        const float gap = std::max(tAfter - tBefore, 1e-4f);
        return (values[after * jointCount_ + joint] - values[before * jointCount_ + joint]) / gap;
    };
    // The tangents are per second; multiplying by the span makes them per unit of u, as the
    // Hermite weights below need.
    const glm::vec3 ma = tangent(a) * span;
    const glm::vec3 mb = tangent(b) * span;
    const float u2 = u * u;
    const float u3 = u2 * u;
    return pa * (2.0f * u3 - 3.0f * u2 + 1.0f) + ma * (u3 - 2.0f * u2 + u) +
           pb * (-2.0f * u3 + 3.0f * u2) + mb * (u3 - u2);
}

void PoseClip::Sample(float time, std::span<JointPose> pose) const {
    const std::size_t joints = std::min(pose.size(), jointCount_);
    for (std::size_t j = 0; j < pose.size(); ++j) {
        pose[j] = JointPose{};
    }
    const std::size_t n = times_.size();
    if (n == 0) {
        return;
    }
    const float t = Wrap(time);
    std::size_t a = 0;
    std::size_t b = 0;
    float u = 0.0f;
    float span = 0.0f;
    if (n > 1) {
        if (loop && (t < times_.front() || t >= times_.back())) {
            a = n - 1;
            b = 0;
            // The segment from last key to first crosses the loop point. With keys at 0.25 and 1.0
            // and a duration of 1.5, a time of 0.1 gives start -0.5, span 0.75 and u 0.8.
            const float start = t < times_.front() ? times_.back() - duration : times_.back();
            span = std::max(times_.front() + (t < times_.front() ? 0.0f : duration) - start, 1e-4f);
            u = std::clamp((t - start) / span, 0.0f, 1.0f);
        } else if (t <= times_.front()) {
            a = b = 0;
        } else if (t >= times_.back()) {
            a = b = n - 1;
        } else {
            // The time lies before the last key and not before the first, so both the key found
            // and the one before it exist.
            const auto next = std::upper_bound(times_.begin(), times_.end(), t);
            b = static_cast<std::size_t>(next - times_.begin());
            a = b - 1;
            span = std::max(times_[b] - times_[a], 1e-4f);
            u = (t - times_[a]) / span;
        }
    }
    for (std::size_t j = 0; j < joints; ++j) {
        // Joints no key moves keep the rest pose written at the top.
        if (moves_[j] == 0) {
            continue;
        }
        const glm::vec3 turn =
            a == b ? turns_[a * jointCount_ + j] : Interpolate(turns_, j, a, b, u, span);
        const glm::vec3 offset =
            a == b ? offsets_[a * jointCount_ + j] : Interpolate(offsets_, j, a, b, u, span);
        pose[j].turn = QuaternionFromEuler(turn);
        pose[j].offset = offset;
    }
}

}  // namespace engine
