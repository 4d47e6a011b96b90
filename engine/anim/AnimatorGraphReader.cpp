/*
 * Turns the JSON text of an animation graph into an AnimatorGraph whose cross references are
 * indices, gathering problems as it goes so that one pass can report many. A Reader handles one
 * text: it takes parameters, clips, states, transitions, layers and the entry state in that order,
 * because later sections look names up in the lists that earlier ones filled. Poses are built on
 * demand while the clips are read, through inheritance and mirroring, and the joints they mention
 * become the graph's joint list. The public Read hands out the graph only if no problem was added;
 * otherwise the caller gets null and the messages.
 */
#include "engine/anim/AnimatorGraphReader.h"

#include <cmath>
#include <map>
#include <optional>
#include <set>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/core/JsonFields.h"

namespace engine {

namespace {

using Json = engine::JsonFields::Json;

// Both start at zero, so a joint first touched by a pose has no turn and no offset until a field
// sets or adds to one.
struct JointValue {
    glm::vec3 turn{0.0f};
    glm::vec3 offset{0.0f};
};
// A resolved pose: the joints it moves, by name.
using Pose = std::map<std::string, JointValue, std::less<>>;

// Swaps the side a joint name ends in: "ArmL" gives "ArmR" and the reverse, while "Head" stays as
// it is. The test is on the last capital letter alone, so a middle joint must not end in L or R. A
// name of one letter is left unchanged.
std::string MirrorName(const std::string& joint) {
    if (joint.size() > 1 && (joint.back() == 'L' || joint.back() == 'R')) {
        std::string mirrored = joint;
        mirrored.back() = joint.back() == 'L' ? 'R' : 'L';
        return mirrored;
    }
    return joint;
}

// Reflected through the body's middle plane (x = 0): x offsets change sign, and so do the turns
// about y and z.
Pose Mirror(const Pose& pose) {
    Pose mirrored;
    for (const auto& [joint, value] : pose) {
        JointValue m;
        m.turn = {value.turn.x, -value.turn.y, -value.turn.z};
        m.offset = {-value.offset.x, value.offset.y, value.offset.z};
        // The value is stored under the other side's name, so a pose that moves only "ArmL"
        // mirrors into one that moves only "ArmR". A turn of (10, 20, 30) arrives there as (10,
        // -20, -30), and an offset of (1, 2, 3) as (-1, 2, 3).
        mirrored[MirrorName(joint)] = m;
    }
    return mirrored;
}

// Holds the state of one reading: the graph being filled, the raw poses and the poses already
// built. It is meant for a single call of Read, since the graph and the pose cache are not reset.
// Indices given out during the reading stay valid because the graph's lists are only appended to.
class Reader {
public:
    Reader(std::string name, std::vector<std::string>& problems) : problems_(problems) {
        graph_ = std::make_shared<AnimatorGraph>();
        graph_->name = std::move(name);
    }

    // Returns null only when the text does not parse or is not an object. In other cases it
    // returns the graph even if problems were found, so the caller has to look at the problem list
    // before using it.
    std::shared_ptr<AnimatorGraph> Read(std::string_view text) {
        std::optional<Json> parsed =
            engine::JsonFields::Parse(text, [this](std::string problem) { Problem(problem); });
        if (!parsed) {
            return nullptr;
        }
        Json root = std::move(*parsed);
        if (!root.is_object()) {
            Problem("the graph must be a JSON object");
            return nullptr;
        }
        // Kept whole and unresolved, since a pose may build on another that stands anywhere in the
        // object. A pose that no clip reaches is never built, so it adds no joints and its
        // contents are not checked.
        poses_ = root.value("poses", Json::object());
        if (!poses_.is_object()) {
            Problem("\"poses\" must be an object");
            // An empty object lets the reading go on and report what else is wrong.
            poses_ = Json::object();
        }
        // The order of these calls matters. Blend states need parameters and clips, transitions
        // need parameters and states, layers need parameters and clips, and the entry needs
        // states. Moved earlier, a section would report names as missing that the text does
        // declare.
        ReadParameters(root.value("parameters", Json::object()));
        ReadClips(root.value("clips", Json::object()));
        ReadStates(root.value("states", Json::object()));
        ReadTransitions(root.value("transitions", Json::array()));
        ReadLayers(root.value("layers", Json::array()));
        ReadEntry(root);
        return graph_;
    }

private:
    void Problem(std::string text) { problems_.push_back(graph_->name + ": " + std::move(text)); }

    std::optional<glm::vec3> Vec3(const Json& value, const std::string& where) {
        const std::optional<glm::vec3> read = engine::JsonFields::Vec3(value);
        if (!read) {
            Problem(where + ": expected three numbers");
        }
        return read;
    }

    // A parameter is written either as its kind alone, "speed": "float", or as an object, "speed":
    // {"kind": "float", "default": 1}. One with an unknown kind is left out, so later uses of its
    // name are reported as undeclared too.
    void ReadParameters(const Json& parameters) {
        if (!parameters.is_object()) {
            Problem("\"parameters\" must be an object");
            return;
        }
        for (const auto& [name, spec] : parameters.items()) {
            AnimatorParameter parameter;
            parameter.name = name;
            const Json kind = spec.is_object() ? spec.value("kind", Json()) : spec;
            // A kind that is missing or not text becomes the empty string, which matches no kind
            // and ends in the problem below.
            const std::string kindText = kind.is_string() ? kind.get<std::string>() : "";
            if (kindText == "trigger") {
                parameter.kind = AnimatorParameterKind::Trigger;
            } else if (kindText == "bool") {
                parameter.kind = AnimatorParameterKind::Bool;
            } else if (kindText == "int") {
                parameter.kind = AnimatorParameterKind::Int;
            } else if (kindText == "float") {
                parameter.kind = AnimatorParameterKind::Float;
            } else {
                Problem("parameter \"" + name + "\": the kind must be trigger, bool, int or float");
                continue;
            }
            // Defaults are stored as floats whatever the declared kind: true becomes 1, false 0,
            // and a number is taken as it is. A faulty default is reported but the parameter is
            // still added, so conditions that name it do not raise further messages.
            if (spec.is_object() && spec.contains("default")) {
                const Json& value = spec["default"];
                if (parameter.kind == AnimatorParameterKind::Trigger) {
                    Problem("parameter \"" + name + "\": a trigger has no default");
                } else if (value.is_boolean()) {
                    parameter.hasDefault = true;
                    parameter.defaultValue = value.get<bool>() ? 1.0f : 0.0f;
                } else if (value.is_number()) {
                    parameter.hasDefault = true;
                    parameter.defaultValue = value.get<float>();
                } else {
                    Problem("parameter \"" + name + "\": the default must be a bool or a number");
                }
            }
            graph_->parameters.push_back(std::move(parameter));
        }
    }

    // ---- Poses ---------------------------------------------------------------------------

    const Pose* NamedPose(const std::string& name, const std::string& where) {
        if (const auto it = resolved_.find(name); it != resolved_.end()) {
            return &it->second;
        }
        if (!poses_.contains(name)) {
            Problem(where + ": there is no pose \"" + name + "\"");
            return nullptr;
        }
        // Being in resolving_ means a build of this pose is still under way further up the call
        // chain. If A has base B and B has base A, asking for A builds B, which asks for A again
        // and stops here; both then fail. Without this test the recursion would not end.
        if (resolving_.count(name) != 0) {
            Problem("pose \"" + name + "\" is built from itself");
            return nullptr;
        }
        resolving_.insert(name);
        std::optional<Pose> pose = BuildPose(poses_[name], "pose \"" + name + "\"");
        // Taken out whether or not the build succeeded, so that only poses under way are marked. A
        // failed pose is not cached, so the next clip that uses it builds it and reports it again.
        resolving_.erase(name);
        if (!pose) {
            return nullptr;
        }
        return &resolved_.emplace(name, std::move(*pose)).first->second;
    }

    // Builds a pose from a JSON object: first the pose it mirrors or is based on, then its own
    // joints on top. It serves both the named poses and those written straight into a clip's key.
    // When "mirror" and "base" are both present, "mirror" wins and "base" is ignored.
    std::optional<Pose> BuildPose(const Json& spec, const std::string& where) {
        if (!spec.is_object()) {
            Problem(where + ": a pose must be an object");
            return std::nullopt;
        }
        Pose pose;
        if (spec.contains("mirror")) {
            const Json& of = spec["mirror"];
            const Pose* source = of.is_string() ? NamedPose(of.get<std::string>(), where) : nullptr;
            if (!of.is_string()) {
                Problem(where + ": \"mirror\" names a pose");
            }
            if (source == nullptr) {
                return std::nullopt;
            }
            // Mirroring comes before the joint fields are read, so those fields name the joints of
            // the mirrored result. With a source that bends "ArmL", an adjustment here has to be
            // written for "ArmR".
            pose = Mirror(*source);
        } else if (spec.contains("base")) {
            const Json& of = spec["base"];
            const Pose* source = of.is_string() ? NamedPose(of.get<std::string>(), where) : nullptr;
            if (!of.is_string()) {
                Problem(where + ": \"base\" names a pose");
            }
            if (source == nullptr) {
                return std::nullopt;
            }
            pose = *source;
        }
        // Faults are noted here instead of returning at once, so that the remaining joints and
        // fields are still checked and reported.
        bool good = true;
        for (const auto& [joint, values] : spec.items()) {
            if (joint == "mirror" || joint == "base") {
                continue;
            }
            if (!values.is_object()) {
                Problem(where + ", joint \"" + joint + "\": expected an object of rot and pos");
                good = false;
                continue;
            }
            // Starts from the inherited value, or from zero if the joint is new to the pose. With
            // an inherited turn of (10, 0, 0), "rot" of (5, 0, 0) gives (5, 0, 0) and "rot+" of
            // (5, 0, 0) gives (15, 0, 0); "pos" and "pos+" do the same for the offset.
            JointValue& value = pose[joint];
            for (const auto& [field, numbers] : values.items()) {
                const auto v = Vec3(numbers, where + ", joint \"" + joint + "\", " + field);
                if (!v) {
                    good = false;
                } else if (field == "rot") {
                    value.turn = *v;
                } else if (field == "pos") {
                    value.offset = *v;
                } else if (field == "rot+") {
                    value.turn += *v;
                } else if (field == "pos+") {
                    value.offset += *v;
                } else {
                    Problem(where + ", joint \"" + joint + "\": unknown field \"" + field + "\"");
                    good = false;
                }
            }
        }
        if (!good) {
            return std::nullopt;
        }
        return pose;
    }

    // Gives the joint's place in the graph's list, adding it at the end when it is new. This is
    // how the list comes about: joints are not declared in the text but collected from the clips'
    // keys. It must not run once clips are being laid out, because their size is fixed by the
    // joint count.
    std::size_t JointIndex(const std::string& joint) {
        if (const auto found = graph_->FindJoint(joint)) {
            return *found;
        }
        graph_->joints.push_back(joint);
        return graph_->joints.size() - 1;
    }

    // ---- Clips ---------------------------------------------------------------------------

    struct Key {
        float time = 0.0f;
        Pose pose;
    };

    // Works in two passes: drafts keep their poses by joint name until the last clip is read, then
    // each is laid out as arrays in joint order. Laying out at once would leave an early clip too
    // short when a later one brings in a new joint.
    void ReadClips(const Json& clips) {
        if (!clips.is_object()) {
            Problem("\"clips\" must be an object");
            return;
        }
        // First every key's pose, so the joint list is complete before the clips are laid out.
        struct Draft {
            std::string name;
            std::vector<Key> keys;
            float duration = 0.0f;
            bool loop = false;
            PoseClip::Curve curve = PoseClip::Curve::Smooth;
        };
        std::vector<Draft> drafts;
        for (const auto& [name, spec] : clips.items()) {
            const std::string where = "clip \"" + name + "\"";
            Draft draft;
            draft.name = name;
            if (!spec.is_object() || !spec.contains("keys") || !spec["keys"].is_array() ||
                spec["keys"].empty()) {
                Problem(where + ": needs a list of keys");
                continue;
            }
            draft.loop = spec.value("loop", false);
            const std::string curve = spec.value("curve", std::string("smooth"));
            if (curve == "linear") {
                draft.curve = PoseClip::Curve::Linear;
            } else if (curve != "smooth") {
                Problem(where + ": the curve is smooth or linear");
            }
            // Starts below zero so that a first key at 0 counts as rising.
            float last = -1.0f;
            for (const Json& key : spec["keys"]) {
                if (!key.is_array() || key.size() != 2 || !key[0].is_number()) {
                    Problem(where + ": a key is [time, pose]");
                    continue;
                }
                const float time = key[0].get<float>();
                // Written as a negated "greater than", so that equal times fail as well as falling
                // ones. The key is still collected, which lets its pose be checked; the reported
                // problem already rules the graph out.
                if (!(time > last) || !std::isfinite(time) || time < 0.0f) {
                    Problem(where + ": key times must start at 0 or later and rise");
                }
                last = time;
                std::optional<Pose> pose;
                // A key's pose is either the name of a shared pose or an object written in place.
                // A named one is copied, because the draft keeps its own poses and the shared one
                // may be used again.
                if (key[1].is_string()) {
                    if (const Pose* named = NamedPose(key[1].get<std::string>(), where)) {
                        pose = *named;
                    }
                } else {
                    pose = BuildPose(key[1], where + " at " + std::to_string(time));
                }
                if (pose) {
                    draft.keys.push_back({time, std::move(*pose)});
                }
            }
            // Without a duration the clip ends at its last key. Keys at 0 and 1.5 give 1.5
            // seconds, while a single key at 0 gives 0, which is fine for a held pose but is
            // reported below if the clip loops.
            draft.duration = spec.contains("duration") && spec["duration"].is_number()
                                 ? spec["duration"].get<float>()
                                 : last;
            if (draft.loop && !(draft.duration > 0.0f)) {
                Problem(where + ": a looping clip needs a duration above 0");
            }
            // A looping clip comes back round to its first key; a key at the very end would
            // stand in its way.
            if (draft.loop && draft.keys.size() > 1 && draft.keys.back().time >= draft.duration) {
                draft.keys.pop_back();
            }
            for (const Key& key : draft.keys) {
                for (const auto& [joint, value] : key.pose) {
                    // Called for its effect of adding the joint; the index is looked up again in
                    // the second pass.
                    JointIndex(joint);
                }
            }
            drafts.push_back(std::move(draft));
        }
        // From here on the joint list is complete, so its size holds for the arrays and for every
        // clip.
        const std::size_t joints = graph_->joints.size();
        std::vector<glm::vec3> turns(joints);
        std::vector<glm::vec3> offsets(joints);
        for (const Draft& draft : drafts) {
            PoseClip clip(draft.name, joints);
            clip.duration = draft.duration;
            clip.loop = draft.loop;
            clip.curve = draft.curve;
            for (const Key& key : draft.keys) {
                // The two arrays are reused from key to key, so they must be cleared first. A
                // joint that a key does not mention thus gets zero turn and offset at that time,
                // not the value of the key before.
                std::fill(turns.begin(), turns.end(), glm::vec3(0.0f));
                std::fill(offsets.begin(), offsets.end(), glm::vec3(0.0f));
                for (const auto& [joint, value] : key.pose) {
                    // Cannot be empty: the first pass added each joint of each remaining key.
                    const std::size_t j = *graph_->FindJoint(joint);
                    turns[j] = value.turn;
                    offsets[j] = value.offset;
                }
                clip.AddKey(key.time, turns, offsets);
            }
            graph_->clips.push_back(std::move(clip));
        }
    }

    // ---- States --------------------------------------------------------------------------

    std::optional<std::size_t> ClipNamed(const Json& name, const std::string& where) {
        if (!name.is_string()) {
            Problem(where + ": a clip is named by text");
            return std::nullopt;
        }
        const auto clip = graph_->FindClip(name.get<std::string>());
        if (!clip) {
            Problem(where + ": there is no clip \"" + name.get<std::string>() + "\"");
        }
        return clip;
    }

    // Turns a parameter's name into its index. It reports an undeclared name itself, so callers
    // only have to give up on what they were reading.
    std::optional<std::size_t> ParameterNamed(const std::string& name, const std::string& where) {
        const auto parameter = graph_->FindParameter(name);
        if (!parameter) {
            Problem(where + ": the parameter \"" + name + "\" is not declared");
        }
        return parameter;
    }

    // Adds the states whose description holds up. One that is refused is missing from the list, so
    // transitions that lead to it are reported as well. Transitions are attached later by
    // ReadTransitions.
    void ReadStates(const Json& states) {
        if (!states.is_object() || states.empty()) {
            Problem("\"states\" must be an object with at least one state");
            return;
        }
        for (const auto& [name, spec] : states.items()) {
            const std::string where = "state \"" + name + "\"";
            AnimatorState state;
            state.name = name;
            if (!spec.is_object()) {
                Problem(where + ": a state is an object");
                continue;
            }
            state.speed = spec.value("speed", 1.0f);
            if (spec.contains("tags")) {
                for (const Json& tag : spec["tags"]) {
                    if (tag.is_string()) {
                        state.tags.push_back(tag.get<std::string>());
                    }
                }
            }
            // "clip" is looked at first, so a state that has both plays the clip and its "blend"
            // is not read.
            if (spec.contains("clip")) {
                const auto clip = ClipNamed(spec["clip"], where);
                if (!clip) {
                    continue;
                }
                state.clip = *clip;
            } else if (spec.contains("blend")) {
                const Json& clips = spec.value("clips", Json());
                if (!spec["blend"].is_string() || !clips.is_array() || clips.size() != 2 ||
                    !clips[0].is_array() || !clips[1].is_array() || clips[0].size() != 2 ||
                    clips[1].size() != 2 || !clips[0][1].is_number() || !clips[1][1].is_number()) {
                    Problem(where + ": a blend names a float and two [clip, value] pairs");
                    continue;
                }
                // The three lookups run before any result is tested, so several wrong names are
                // reported together.
                const auto parameter = ParameterNamed(spec["blend"].get<std::string>(), where);
                const auto first = ClipNamed(clips[0][0], where);
                const auto second = ClipNamed(clips[1][0], where);
                if (!parameter || !first || !second) {
                    continue;
                }
                if (graph_->parameters[*parameter].kind != AnimatorParameterKind::Float) {
                    Problem(where + ": blends along a float, and \"" +
                            graph_->parameters[*parameter].name + "\" is not one");
                    continue;
                }
                state.clip = *first;
                state.blendClip = *second;
                state.blendParameter = *parameter;
                state.blendFrom = clips[0][1].get<float>();
                state.blendTo = clips[1][1].get<float>();
                // Equal ends leave no span in which to place the parameter's value, so no mix
                // could be worked out between them.
                if (state.blendFrom == state.blendTo) {
                    Problem(where + ": the blend's two values must differ");
                    continue;
                }
            } else {
                Problem(where + ": plays a \"clip\" or a \"blend\"");
                continue;
            }
            graph_->states.push_back(std::move(state));
        }
    }

    // ---- Transitions ---------------------------------------------------------------------

    std::optional<AnimatorCondition> Condition(const Json& spec, const std::string& where) {
        AnimatorCondition condition;
        if (spec.is_string()) {
            std::string name = spec.get<std::string>();
            const bool negated = !name.empty() && name.front() == '!';
            if (negated) {
                name.erase(0, 1);
            }
            const auto parameter = ParameterNamed(name, where);
            if (!parameter) {
                return std::nullopt;
            }
            condition.parameter = *parameter;
            const AnimatorParameterKind kind = graph_->parameters[*parameter].kind;
            // A negated trigger falls through to the problem below, as there is no test for a
            // trigger that is not set.
            if (kind == AnimatorParameterKind::Trigger && !negated) {
                condition.test = AnimatorCondition::Test::Set;
            } else if (kind == AnimatorParameterKind::Bool) {
                condition.test =
                    negated ? AnimatorCondition::Test::IsFalse : AnimatorCondition::Test::IsTrue;
            } else {
                Problem(where + ": \"" + spec.get<std::string>() +
                        "\" tests a trigger or a bool; compare ints and floats with a value");
                return std::nullopt;
            }
            return condition;
        }
        if (!spec.is_array() || spec.size() != 3 || !spec[0].is_string() || !spec[1].is_string() ||
            !spec[2].is_number()) {
            Problem(where + ": a condition is a name, \"!name\" or [name, test, value]");
            return std::nullopt;
        }
        const auto parameter = ParameterNamed(spec[0].get<std::string>(), where);
        if (!parameter) {
            return std::nullopt;
        }
        condition.parameter = *parameter;
        condition.value = spec[2].get<float>();
        const std::string test = spec[1].get<std::string>();
        const AnimatorParameterKind kind = graph_->parameters[*parameter].kind;
        if (kind != AnimatorParameterKind::Int && kind != AnimatorParameterKind::Float) {
            Problem(where + ": only ints and floats are compared with a value");
            return std::nullopt;
        }
        if (test == "==") {
            condition.test = AnimatorCondition::Test::Equal;
        } else if (test == "!=") {
            condition.test = AnimatorCondition::Test::NotEqual;
        } else if (test == ">") {
            condition.test = AnimatorCondition::Test::Greater;
        } else if (test == "<") {
            condition.test = AnimatorCondition::Test::Less;
        } else {
            Problem(where + ": the test \"" + test + "\" is not one of == != > <");
            return std::nullopt;
        }
        return condition;
    }

    // The states a "from" names: a state, "#tag", "*", or a list of these.
    std::vector<std::size_t> Sources(const Json& from, const std::string& where) {
        std::vector<std::size_t> sources;
        auto add = [&](const Json& item) {
            if (!item.is_string()) {
                Problem(where + ": \"from\" names states");
                return;
            }
            const std::string text = item.get<std::string>();
            if (text == "*" || (!text.empty() && text.front() == '#')) {
                // "*" is turned into an empty tag, which the loop below takes as matching each
                // state; "#ground" becomes "ground" and picks the states with that tag.
                const std::string tag = text == "*" ? "" : text.substr(1);
                bool any = false;
                for (std::size_t s = 0; s < graph_->states.size(); ++s) {
                    if (tag.empty() || graph_->states[s].HasTag(tag)) {
                        sources.push_back(s);
                        any = true;
                    }
                }
                if (!any) {
                    Problem(where + ": no state has the tag \"" + tag + "\"");
                }
            } else if (const auto state = graph_->FindState(text)) {
                sources.push_back(*state);
            } else {
                Problem(where + ": there is no state \"" + text + "\"");
            }
        };
        if (from.is_array()) {
            for (const Json& item : from) {
                add(item);
            }
        } else {
            add(from);
        }
        return sources;
    }

    // Stores each transition once and puts its index into the list of each state it may leave. The
    // text's order is kept in those lists, and it is the order in which they are tried, so moving
    // an entry up gives it precedence over others from the same state.
    void ReadTransitions(const Json& transitions) {
        if (!transitions.is_array()) {
            Problem("\"transitions\" must be a list");
            return;
        }
        std::size_t index = 0;
        for (const Json& spec : transitions) {
            // Counted before any check, so refused entries count too and the number in a message
            // is the entry's place in the text, starting from 1.
            ++index;
            const std::string where = "transition " + std::to_string(index);
            if (!spec.is_object() || !spec.contains("from") || !spec.contains("to") ||
                !spec["to"].is_string()) {
                Problem(where + ": needs \"from\" and \"to\"");
                continue;
            }
            AnimatorTransition transition;
            transition.from = spec["from"].dump();
            const auto to = graph_->FindState(spec["to"].get<std::string>());
            if (!to) {
                Problem(where + ": there is no state \"" + spec["to"].get<std::string>() + "\"");
                continue;
            }
            transition.to = *to;
            transition.fade = spec.value("fade", 0.25f);
            // Cleared by a faulty condition or time; the rest of the entry is still read for its
            // problems. Dropping only the faulty condition would leave a transition that fires
            // more readily than the text says.
            bool good = true;
            for (const Json& condition : spec.value("when", Json::array())) {
                if (auto read = Condition(condition, where)) {
                    transition.conditions.push_back(*read);
                } else {
                    good = false;
                }
            }
            if (spec.contains("after")) {
                const Json& after = spec["after"];
                if (after.is_string() && after.get<std::string>() == "end") {
                    transition.afterClipEnd = true;
                } else if (after.is_number()) {
                    transition.after = after.get<float>();
                } else {
                    Problem(where + ": \"after\" is a number of seconds or \"end\"");
                    good = false;
                }
            }
            if (spec.contains("before")) {
                const Json& before = spec["before"];
                if (before.is_string() && before.get<std::string>() == "end") {
                    transition.beforeClipEnd = true;
                } else if (before.is_number()) {
                    transition.before = before.get<float>();
                } else {
                    Problem(where + ": \"before\" is a number of seconds or \"end\"");
                    good = false;
                }
            }
            // "before" alone does not count as a time, since it holds from the moment the state is
            // entered. An "after" of 0 or less does not count either, for the same reason.
            if (transition.conditions.empty() && !transition.afterClipEnd &&
                !(transition.after > 0.0f)) {
                Problem(where + ": has neither a condition nor a time, so it would always fire");
                good = false;
            }
            // Resolved before giving up on a faulty entry, so that wrong source names are reported
            // in the same run.
            const std::vector<std::size_t> sources = Sources(spec["from"], where);
            if (!good) {
                continue;
            }
            // Only a transition written from the state itself may lead back into it.
            const std::string fromText =
                spec["from"].is_string() ? spec["from"].get<std::string>() : "";
            // True only for a single state's name. From "*" to "Idle", the transition is attached
            // to the other states but not to Idle itself, which would otherwise keep restarting. A
            // list counts as not named: ["Idle", "Walk"] to "Idle" is attached to Walk alone.
            const bool named = !fromText.empty() && fromText != "*" && fromText.front() != '#';
            graph_->transitions.push_back(std::move(transition));
            const std::size_t added = graph_->transitions.size() - 1;
            for (const std::size_t source : sources) {
                if (source == *to && !named) {
                    continue;
                }
                graph_->states[source].transitions.push_back(added);
            }
        }
    }

    void ReadLayers(const Json& layers) {
        if (!layers.is_array()) {
            Problem("\"layers\" must be a list");
            return;
        }
        std::size_t index = 0;
        for (const Json& spec : layers) {
            const std::string where = "layer " + std::to_string(++index);
            // Tested for being an object first, because value() throws on any other kind of JSON;
            // an entry of the wrong kind then fails the check below with a readable message.
            const Json clips = spec.is_object() ? spec.value("clips", Json()) : Json();
            if (!spec.is_object() || !spec.contains("blend") || !spec["blend"].is_string() ||
                !clips.is_array() || clips.size() != 2 || !clips[0].is_array() ||
                !clips[1].is_array() || clips[0].size() != 2 || clips[1].size() != 2 ||
                !clips[0][1].is_number() || !clips[1][1].is_number() || !spec.contains("tags")) {
                Problem(where +
                        ": a layer blends a float's two [clip, value] pairs over the "
                        "states with its tags");
                continue;
            }
            AnimatorLayer layer;
            const auto parameter = ParameterNamed(spec["blend"].get<std::string>(), where);
            const auto first = ClipNamed(clips[0][0], where);
            const auto second = ClipNamed(clips[1][0], where);
            if (!parameter || !first || !second) {
                continue;
            }
            if (graph_->parameters[*parameter].kind != AnimatorParameterKind::Float) {
                Problem(where + ": blends along a float");
                continue;
            }
            layer.parameter = *parameter;
            layer.firstClip = *first;
            layer.secondClip = *second;
            layer.blendFrom = clips[0][1].get<float>();
            layer.blendTo = clips[1][1].get<float>();
            layer.fade = spec.value("fade", 0.3f);
            // Entries that are not text are passed over. Unlike a "#tag" in a transition's "from",
            // a tag that no state carries is not reported here.
            for (const Json& tag : spec["tags"]) {
                if (tag.is_string()) {
                    layer.tags.push_back(tag.get<std::string>());
                }
            }
            if (layer.blendFrom == layer.blendTo) {
                Problem(where + ": the blend's two values must differ");
                continue;
            }
            graph_->layers.push_back(std::move(layer));
        }
    }

    // Runs after the states are read. On a problem the entry stays at 0, but the graph is then
    // refused, so it does not quietly start in its first state.
    void ReadEntry(const Json& root) {
        const Json entry = root.value("entry", Json());
        if (!entry.is_string()) {
            Problem("\"entry\" names the state the graph starts in");
            return;
        }
        const auto state = graph_->FindState(entry.get<std::string>());
        if (!state) {
            Problem("the entry state \"" + entry.get<std::string>() + "\" does not exist");
            return;
        }
        graph_->entry = *state;
    }

    // The caller's list, held by reference, so it has to outlive the reader.
    std::vector<std::string>& problems_;
    std::shared_ptr<AnimatorGraph> graph_;
    Json poses_;
    // Finished poses by name. NamedPose hands out pointers into this map, which stay valid while
    // more poses are added because a std::map does not move its elements.
    std::map<std::string, Pose, std::less<>> resolved_;
    // The names of poses whose build has begun and not ended.
    std::set<std::string> resolving_;
};

}  // namespace

std::shared_ptr<AnimatorGraph> AnimatorGraphReader::Read(std::string_view text, std::string name,
                                                         std::vector<std::string>& problems) {
    // Copied before the name is moved into the reader, since the handler below still needs it.
    const std::string graphName = name;
    Reader reader(std::move(name), problems);
    // The list may already hold entries from the caller, so success is judged by whether it grew
    // and not by whether it is empty.
    const std::size_t before = problems.size();
    std::shared_ptr<AnimatorGraph> graph;
    // The library's value() throws when a field is there but cannot be converted to the type of
    // its default, as with "speed": "fast". That ends the reading at once, so later faults go
    // unreported, while problems found before it stay in the list.
    try {
        graph = reader.Read(text);
    } catch (const std::exception& error) {
        // A value of a kind no check above foresaw: the graph is refused, the game goes on.
        problems.push_back(graphName + ": " + error.what());
        return nullptr;
    }
    return problems.size() == before ? graph : nullptr;
}

}  // namespace engine
