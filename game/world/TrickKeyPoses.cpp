/*
 * Reads key poses from JSON text and sets the ring's characters and hoop to one of them. Read
 * turns each entry into a pose keyed by trick type; an entry it refuses adds a line to the
 * problems and the reading goes on with the next. Apply first checks that both animators know
 * their states, then shows the characters, sets their parameters and plays the states, and last
 * seats the rider and places the hoop. Neither keeps anything between calls.
 */
#include "game/world/TrickKeyPoses.h"

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <type_traits>

#include <glm/trigonometric.hpp>
#include <nlohmann/json.hpp>

#include "engine/anim/AnimationController.h"
#include "engine/anim/Animator.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/world/CharacterParameters.h"
#include "game/world/HoopOnTrack.h"

namespace Trickfield {

namespace {

// A number of the file that fits in T, or nothing: a value beyond T's range has no T to become.
template <typename T>
std::optional<T> NumberIn(const nlohmann::json& value) {
    if (!value.is_number()) {
        return std::nullopt;
    }
    const double number = value.get<double>();
    // The range is tested before the cast because converting a double beyond T's range is
    // undefined. lowest() is used since min() of a float is its smallest positive value. For an
    // int, 3000000000 is refused while 2.7 passes and becomes 2.
    if (!std::isfinite(number) || number < static_cast<double>(std::numeric_limits<T>::lowest()) ||
        number > static_cast<double>(std::numeric_limits<T>::max())) {
        return std::nullopt;
    }
    return static_cast<T>(number);
}

}  // namespace

// A value of a kind no check foresaw ends the reading with a problem, not the game.
std::map<TrickType, KeyPose> TrickKeyPoses::Read(std::string_view text,
                                                 std::vector<std::string>& problems) try {
    std::map<TrickType, KeyPose> poses;
    nlohmann::json root;
    try {
        root = nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& error) {
        problems.push_back(std::string("key poses: not valid JSON: ") + error.what());
        return poses;
    }
    if (!root.is_object()) {
        problems.push_back("key poses: an object of poses by trick type name");
        return poses;
    }
    // Named references, not a structured binding: the browser's compiler cannot capture those.
    for (const auto& item : root.items()) {
        const std::string& name = item.key();
        const auto& spec = item.value();
        const auto type = TrickTypeFromString(name);
        const auto stateAt = [&](const char* key, std::string& state, float& time) {
            // A missing key yields null, which fails the array test like any other wrong shape.
            // value() throws on anything but an object, so is_object() must come first where this
            // is called.
            const auto& value = spec.value(key, nlohmann::json());
            if (!value.is_array() || value.size() != 2 || !value[0].is_string() ||
                !NumberIn<float>(value[1])) {
                return false;
            }
            state = value[0].get<std::string>();
            time = *NumberIn<float>(value[1]);
            return true;
        };
        KeyPose pose;
        if (!type || *type == TrickType::none) {
            problems.push_back("key poses: \"" + name + "\" is no trick type");
            continue;
        }
        // Both states are required: without either the entry is dropped whole, while a faulty
        // trick or gait below only keeps its default.
        if (!spec.is_object() || !stateAt("rider", pose.riderState, pose.riderTime) ||
            !stateAt("horse", pose.horseState, pose.horseTime)) {
            problems.push_back("key pose of \"" + name +
                               "\": needs \"rider\" and \"horse\" as [state, seconds]");
            continue;
        }
        const auto number = [&](const char* key, auto& into) {
            if (!spec.contains(key)) {
                return;
            }
            // The parameter is a reference, which has to be stripped to name the field's own type:
            // int for the trick, float for the gait.
            if (auto read = NumberIn<std::remove_reference_t<decltype(into)>>(spec[key])) {
                into = *read;
            } else {
                problems.push_back("key pose of \"" + name + "\": \"" + key +
                                   "\" is out of range or no number (" + spec[key].dump() + ")");
            }
        };
        number("trick", pose.trick);
        number("gait", pose.gait);
        // A missing hoop means false; one that is no boolean, such as 1, throws and ends the
        // reading in the handler below.
        pose.hoop = spec.value("hoop", false);
        poses[*type] = pose;
    }
    return poses;
} catch (const std::exception& error) {
    // The map is out of reach in this handler, so the poses already read are given up; problems
    // noted before stay in the caller's list.
    problems.push_back(std::string("key poses: ") + error.what());
    return {};
}

bool TrickKeyPoses::Apply(const KeyPose& pose, const RingPieces& ring) {
    // All refusals happen here, before the first change, so false leaves the ring as it was. The
    // other pieces may be null, and their steps are then skipped.
    if (ring.riderAnimator == nullptr || ring.horseAnimator == nullptr ||
        ring.riderAnimator->graph() == nullptr || ring.horseAnimator->graph() == nullptr ||
        !ring.riderAnimator->graph()->FindState(pose.riderState) ||
        !ring.horseAnimator->graph()->FindState(pose.horseState)) {
        return false;
    }
    ring.riderAnimator->gameObject().SetActive(true);
    ring.horseAnimator->gameObject().SetActive(true);
    if (ring.riderParameters != nullptr) {
        // Every rider parameter used here is written, zeros included, so no value from earlier
        // play or another pose remains in them.
        ring.riderParameters->SetInteger(RiderParameters::trick.name, pose.trick);
        ring.riderParameters->SetInteger(RiderParameters::direction.name, 0);
        ring.riderParameters->SetFloat(RiderParameters::sittingBlend.name, pose.gait);
        ring.riderParameters->SetFloat(RiderParameters::blend.name, 0.0f);
    }
    if (ring.horseParameters != nullptr) {
        // The same gait as the rider's sitting blend, so that horse and rider agree.
        ring.horseParameters->SetFloat(HorseParameters::blend.name, pose.gait);
    }
    ring.horseAnimator->Play(pose.horseState, pose.horseTime);
    ring.riderAnimator->Play(pose.riderState, pose.riderTime);
    // A rider already under the saddle is left as she sits, so applying one pose after another
    // does not seat her again.
    if (ring.rider != nullptr && ring.saddle != nullptr && ring.rider->parent() != ring.saddle) {
        // Seated as the gameplay seats her: from the mounting spot, facing his way.
        if (ring.groundSpot != nullptr && ring.horse != nullptr) {
            ring.rider->SetParent(nullptr, true);
            ring.rider->SetPosition(ring.groundSpot->position());
            ring.rider->SetRotation(ring.horse->rotation());
        }
        ring.rider->SetParent(ring.saddle, true);
    }
    // A pose without the hoop does not touch it, so a hoop shown earlier stays shown.
    if (pose.hoop && ring.hoop != nullptr && ring.horse != nullptr && ring.hoopTrack != nullptr &&
        ring.hoopTrack->centre != nullptr) {
        // The hoop's point goes round the ring ahead of the horse, so the burning hoop itself
        // stands where he is, and he is caught in the middle of it.
        const glm::vec3 c = ring.hoopTrack->centre->position();
        const glm::vec3 h = ring.horse->position();
        // Only the horse's direction from the centre counts, not his distance. With the horse
        // along +x, 45 degrees behind and a radius of 7, the point lands at about (4.95, 0, 4.95)
        // from the centre, at the centre's height.
        const float angle =
            std::atan2(h.z - c.z, h.x - c.x) + glm::radians(ring.hoopTrack->behindDegrees);
        ring.hoop->SetPosition(c + glm::vec3(std::cos(angle), 0.0f, std::sin(angle)) *
                                       ring.hoopTrack->radius);
        ring.hoop->gameObject().SetActive(true);
        ring.hoopTrack->Place();
    }
    return true;
}

}  // namespace Trickfield
