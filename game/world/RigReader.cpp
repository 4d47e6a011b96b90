/*
 * Turns a rig's authored JSON into a RigDescription, all or nothing. RigReader::Read makes a
 * one-use Reader, which parses the text, fills the palette, then walks the joints: ReadJoint calls
 * ReadPart and ReadRepeat and then itself for the children. Most faults only add a text to the
 * caller's problem list and reading goes on, so one pass can report several. The length of that
 * list decides the outcome: if it grew, the rig is thrown away, however much of it was read.
 */
#include "game/world/RigReader.h"

#include <cstdlib>
#include <map>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/core/JsonFields.h"

namespace Trickfield {

namespace {

using Json = engine::JsonFields::Json;
using engine::PrimitiveShape;

// State for reading one rig: its name, the palette and a reference to the caller's problem list,
// which must outlive the reader.
class Reader {
public:
    Reader(std::string name, std::vector<std::string>& problems)
        : name_(std::move(name)), problems_(problems) {}

    // A refused joint is left out and the next ones are still read, so the rig returned here can
    // be incomplete. That is harmless because every refusal has added a problem, and
    // RigReader::Read then drops the whole rig.
    std::optional<RigDescription> Read(std::string_view text) {
        std::optional<Json> parsed =
            engine::JsonFields::Parse(text, [this](std::string problem) { Problem(problem); });
        if (!parsed) {
            return std::nullopt;
        }
        Json root = std::move(*parsed);
        // The tests run in this order because only an object can be asked for "joints" by key.
        if (!root.is_object() || !root.contains("joints") || !root["joints"].is_array()) {
            Problem("a rig is an object with a list of \"joints\"");
            return std::nullopt;
        }
        // The palette comes before the joints because ColorOf looks names up in it while parts are
        // read. A file without one gets an empty palette, so only "#" and array colours work
        // there.
        ReadPalette(root.value("palette", Json::object()));
        RigDescription rig;
        rig.name = name_;
        for (const Json& joint : root["joints"]) {
            if (auto read = ReadJoint(joint, "joints")) {
                rig.joints.push_back(std::move(*read));
            }
        }
        return rig;
    }

private:
    // Puts the rig's name in front, since the list may be shared with other readings.
    void Problem(std::string text) { problems_.push_back(name_ + ": " + std::move(text)); }

    // On a bad value the problem is already recorded, so a caller may carry on with zeros: the rig
    // is refused in the end anyway.
    std::optional<glm::vec3> Vec3(const Json& value, const std::string& where) {
        const std::optional<glm::vec3> read = engine::JsonFields::Vec3(value);
        if (!read) {
            Problem(where + ": expected three numbers");
        }
        return read;
    }

    // Tries a "#" colour first, then a palette name, then an array. Array channels are taken as
    // they stand, not clamped to 0..1, and alpha is 1 when only three are given. Palette entries
    // are read with `usePalette` false, so one cannot name another and their order does not
    // matter.
    std::optional<engine::Color> ColorOf(const Json& value, const std::string& where,
                                         bool usePalette = true) {
        if (value.is_string()) {
            const std::string text = value.get<std::string>();
            if (!text.empty() && text.front() == '#' && (text.size() == 7 || text.size() == 9)) {
                char* end = nullptr;
                const unsigned long bits = std::strtoul(text.c_str() + 1, &end, 16);
                // Parsing must have reached the end of the string; text with a stray character in
                // it goes on to the palette lookup instead.
                if (end != nullptr && *end == '\0') {
                    const bool alpha = text.size() == 9;
                    // Picks one byte out of the number. "#9b4d25" has no alpha, so red is at shift
                    // 16: 0x9b is 155, and 155 / 255 is about 0.61. With eight digits alpha takes
                    // the lowest byte and red moves up to shift 24.
                    const auto channel = [&](int shift) {
                        return static_cast<float>((bits >> shift) & 0xFFu) / 255.0f;
                    };
                    return alpha ? engine::Color{channel(24), channel(16), channel(8), channel(0)}
                                 : engine::Color{channel(16), channel(8), channel(0), 1.0f};
                }
            }
            if (usePalette) {
                if (const auto it = palette_.find(text); it != palette_.end()) {
                    return it->second;
                }
            }
            Problem(where + ": the colour \"" + text + "\" is not in the palette");
            return std::nullopt;
        }
        if (value.is_array() && (value.size() == 3 || value.size() == 4)) {
            bool numbers = true;
            for (const Json& v : value) {
                numbers = numbers && v.is_number();
            }
            if (numbers) {
                return engine::Color{value[0].get<float>(), value[1].get<float>(),
                                     value[2].get<float>(),
                                     value.size() == 4 ? value[3].get<float>() : 1.0f};
            }
        }
        Problem(where + ": a colour is a palette name, \"#rrggbb\" or [r, g, b(, a)]");
        return std::nullopt;
    }

    void ReadPalette(const Json& palette) {
        if (!palette.is_object()) {
            Problem("\"palette\" must be an object of named colours");
            return;
        }
        for (const auto& [name, value] : palette.items()) {
            // A bad colour is left out of the palette, so each part that names it reports a
            // problem as well.
            if (auto color = ColorOf(value, "palette colour \"" + name + "\"", false)) {
                palette_[name] = *color;
            }
        }
    }

    std::optional<RigPart> ReadPart(const Json& spec, const std::string& where) {
        if (!spec.is_object()) {
            Problem(where + ": a part is an object");
            return std::nullopt;
        }
        RigPart part;
        PrimitiveShape& shape = part.shape;
        // Reads exactly `count` numbers from the shape's key, which must be present because `spec`
        // is const and cannot be indexed by a missing key. A sphere may give one diameter: 1.2
        // becomes {1.2, 1.2, 1.2}.
        auto numbers = [&](const char* key,
                           std::size_t count) -> std::optional<std::vector<float>> {
            const Json& value = spec[key];
            if (value.is_number() && count == 3 && std::string(key) == "sphere") {
                const float d = value.get<float>();
                return std::vector<float>{d, d, d};
            }
            if (!value.is_array() || value.size() != count) {
                Problem(where + ": \"" + key + "\" takes " + std::to_string(count) + " numbers");
                return std::nullopt;
            }
            std::vector<float> read;
            for (const Json& v : value) {
                if (!v.is_number()) {
                    Problem(where + ": \"" + key + "\" takes numbers");
                    return std::nullopt;
                }
                read.push_back(v.get<float>());
            }
            return read;
        };
        // Shared by all the branches below: it stays empty when the numbers were bad, and the
        // single check after them refuses the part.
        std::optional<std::vector<float>> size;
        if (spec.contains("box")) {
            shape.kind = PrimitiveShape::Kind::Box;
            if ((size = numbers("box", 3))) {
                shape.size = {(*size)[0], (*size)[1], (*size)[2]};
            }
        } else if (spec.contains("sphere")) {
            shape.kind = PrimitiveShape::Kind::Sphere;
            if ((size = numbers("sphere", 3))) {
                shape.size = {(*size)[0], (*size)[1], (*size)[2]};
            }
        } else if (spec.contains("capsule")) {
            shape.kind = PrimitiveShape::Kind::Capsule;
            if ((size = numbers("capsule", 2))) {
                shape.radius = (*size)[0];
                shape.length = (*size)[1];
            }
        } else if (spec.contains("cylinder")) {
            shape.kind = PrimitiveShape::Kind::Cylinder;
            if ((size = numbers("cylinder", 3))) {
                shape.radius = (*size)[0];
                shape.topRadius = (*size)[1];
                shape.length = (*size)[2];
            }
        } else if (spec.contains("torus")) {
            shape.kind = PrimitiveShape::Kind::Torus;
            // Must be set before "segments" is read below, which falls back on whatever the shape
            // holds: a torus without the key gets 24, one with "segments": 12 gets 12.
            shape.segments = 24;
            if ((size = numbers("torus", 2))) {
                shape.radius = (*size)[0];
                // For a torus this field carries the tube's radius.
                shape.topRadius = (*size)[1];
            }
        } else {
            Problem(where + ": a part is a box, sphere, capsule, cylinder or torus");
            return std::nullopt;
        }
        if (!size) {
            return std::nullopt;
        }
        // A missing key keeps the shape's own default. A value that cannot be converted, such as a
        // string, throws, and RigReader::Read catches it, ending the reading.
        shape.segments = spec.value("segments", shape.segments);
        shape.rings = spec.value("rings", shape.rings);
        shape.faceted = spec.value("faceted", false);
        part.glow = spec.value("glow", 0.0f);
        if (spec.contains("at")) {
            part.position = Vec3(spec["at"], where + " \"at\"").value_or(glm::vec3(0.0f));
        }
        if (spec.contains("rot")) {
            part.rotation = Vec3(spec["rot"], where + " \"rot\"").value_or(glm::vec3(0.0f));
        }
        if (spec.contains("color")) {
            shape.color = ColorOf(spec["color"], where).value_or(engine::Color::White());
        }
        if (spec.contains("colors")) {
            for (const Json& c : spec["colors"]) {
                if (auto color = ColorOf(c, where)) {
                    part.colors.push_back(*color);
                }
            }
        }
        return part;
    }

    // Fills the joint's repeat from "around" or, failing that, "row"; the caller has checked that
    // one of them is there. On false the repeat may be half filled, which does not matter because
    // ReadJoint then refuses the joint.
    bool ReadRepeat(const Json& spec, RigJoint& joint, const std::string& where) {
        const bool around = spec.contains("around");
        const Json& r = around ? spec["around"] : spec["row"];
        // A count of 2.5 or "3" fails the integer test, and 0 or less fails the last one.
        if (!r.is_object() || !r.contains("count") || !r["count"].is_number_integer() ||
            r["count"].get<int>() < 1) {
            Problem(where + ": a repeat needs a count of 1 or more");
            return false;
        }
        RigRepeat& repeat = joint.repeat;
        repeat.count = r["count"].get<int>();
        if (around) {
            repeat.kind = RigRepeat::Kind::Around;
            repeat.radius = r.value("radius", 0.0f);
            repeat.startDegrees = r.value("start", 0.0f);
            // Left out, the step is 0, which stands for an even spread over the circle. A row has
            // no such meaning for a missing step, so there it is required.
            repeat.stepDegrees = r.value("step", 0.0f);
            const std::string face = r.value("face", std::string("centre"));
            if (face == "centre") {
                repeat.facing = RigRepeat::Facing::Centre;
            } else if (face == "out") {
                repeat.facing = RigRepeat::Facing::Outward;
            } else if (face == "along") {
                repeat.facing = RigRepeat::Facing::Along;
            } else {
                Problem(where + ": \"face\" is centre, out or along");
                return false;
            }
        } else {
            repeat.kind = RigRepeat::Kind::Row;
            if (!r.contains("step")) {
                Problem(where + ": a row needs a step");
                return false;
            }
            const auto step = Vec3(r["step"], where + " row step");
            if (!step) {
                return false;
            }
            repeat.step = *step;
        }
        return true;
    }

    // Only a missing name stops the reading at once, since every later message quotes it. Other
    // faults clear `good` and reading goes on, to report what else is wrong in the joint and below
    // it. A refused child refuses its parent too, so a fault deep down takes its whole top joint
    // with it.
    std::optional<RigJoint> ReadJoint(const Json& spec, const std::string& within) {
        if (!spec.is_object() || !spec.contains("name") || !spec["name"].is_string()) {
            Problem(within + ": every joint has a name");
            return std::nullopt;
        }
        RigJoint joint;
        joint.name = spec["name"].get<std::string>();
        const std::string where = "joint \"" + joint.name + "\"";
        bool good = true;
        if (spec.contains("at")) {
            const auto at = Vec3(spec["at"], where + " \"at\"");
            good = good && at.has_value();
            joint.position = at.value_or(glm::vec3(0.0f));
        }
        if (spec.contains("rot")) {
            const auto rot = Vec3(spec["rot"], where + " \"rot\"");
            good = good && rot.has_value();
            joint.rotation = rot.value_or(glm::vec3(0.0f));
        }
        if (spec.contains("jitter")) {
            // Does not clear `good`, but the recorded problem still refuses the rig.
            joint.jitter = Vec3(spec["jitter"], where + " \"jitter\"").value_or(glm::vec3(0.0f));
        }
        joint.merge = spec.value("merge", false);
        if (spec.contains("effect")) {
            if (spec["effect"].is_string()) {
                joint.effect = spec["effect"].get<std::string>();
            } else {
                Problem(where + ": \"effect\" names an effect");
                good = false;
            }
        }
        if (spec.contains("around") || spec.contains("row")) {
            // The call stands before `&& good` so that the repeat is read, and its faults
            // reported, even when the joint has already failed.
            good = ReadRepeat(spec, joint, where) && good;
        }
        std::size_t index = 0;
        for (const Json& part : spec.value("parts", Json::array())) {
            // Parts are counted from 1 in messages: the second part of "barrel" is reported as
            // joint "barrel", part 2.
            auto read = ReadPart(part, where + ", part " + std::to_string(++index));
            if (read) {
                joint.parts.push_back(std::move(*read));
            } else {
                good = false;
            }
        }
        for (const Json& child : spec.value("children", Json::array())) {
            if (auto read = ReadJoint(child, where)) {
                joint.children.push_back(std::move(*read));
            } else {
                good = false;
            }
        }
        if (!good) {
            return std::nullopt;
        }
        return joint;
    }

    std::string name_;
    std::vector<std::string>& problems_;
    std::map<std::string, engine::Color, std::less<>> palette_;
};

}  // namespace

std::optional<RigDescription> RigReader::Read(std::string_view text, std::string name,
                                              std::vector<std::string>& problems) {
    // The list may already hold problems from elsewhere, so growth is what counts, not whether it
    // is empty: 2 before and 3 after means this rig is at fault.
    const std::size_t before = problems.size();
    // Kept because `name` is moved into the reader, and the handler below still needs it.
    const std::string rigName = name;
    Reader reader(std::move(name), problems);
    std::optional<RigDescription> rig;
    try {
        rig = reader.Read(text);
    } catch (const std::exception& error) {
        // A value of a kind no check foresaw: the rig is refused, the game goes on without it.
        problems.push_back(rigName + ": " + error.what());
        return std::nullopt;
    }
    if (problems.size() != before) {
        return std::nullopt;
    }
    return rig;
}

}  // namespace Trickfield
