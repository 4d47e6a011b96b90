#pragma once

#include <cstddef>
#include <vector>

namespace engine {

// One point of an animation curve: the value at a time, with the slopes on either side.
struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;
    float outTangent = 0.0f;
};

// A curve through keyframes. Between two keys it follows a cubic Hermite segment built from the
// keys' values and tangents; before the first key and after the last it holds their values.
class AnimationCurve {
public:
    // A curve without keys.
    AnimationCurve() = default;
    // The keys are kept in time order whatever order they are given in.
    explicit AnimationCurve(std::vector<Keyframe> keys);

    // The straight line from (0, 0) to (1, 1): every value in 0..1 maps to itself.
    static AnimationCurve Identity();

    float Evaluate(float time) const;

    void AddKey(const Keyframe& key);
    const std::vector<Keyframe>& keys() const { return keys_; }
    std::size_t length() const { return keys_.size(); }
    bool empty() const { return keys_.empty(); }

private:
    void SortKeys();

    std::vector<Keyframe> keys_;
};

}  // namespace engine
