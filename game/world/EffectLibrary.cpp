/*
 * Reads named particle and trail looks from JSON and puts them on scene objects as components.
 * Read guards ReadChecked, which parses the text and builds each effect through ReadParticles and
 * ReadTrail; both pull their values through a Fields object that records whatever it cannot use.
 * Faults are gathered as text in the caller's `problems` list, and its growth decides whether an
 * effect is kept. Apply then looks a name up and copies the stored look onto new components.
 */
#include "game/world/EffectLibrary.h"

#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/fx/TrailRenderer.h"
#include "engine/scene/SceneObject.h"
#include "game/world/EffectTrail.h"

namespace Trickfield {

namespace {

using Json = nlohmann::ordered_json;

// Gives no colour for any other form, leaving the caller to report it. Array numbers are used as
// they stand, on the scale where 1 is a full channel, not 255.
std::optional<engine::Color> ColorOf(const Json& value) {
    if (value.is_string()) {
        const std::string text = value.get<std::string>();
        if (text.size() == 7 || text.size() == 9) {
            char* end = nullptr;
            const unsigned long bits = std::strtoul(text.c_str() + 1, &end, 16);
            // `end` must reach the terminator, so a stray letter after valid digits rejects the
            // whole string. "#ff8000" gives red 1, green 128 / 255 (about 0.5), blue 0 and, having
            // no alpha digits, alpha 1.
            if (text.front() == '#' && end != nullptr && *end == '\0') {
                const auto channel = [&](int shift) {
                    return static_cast<float>((bits >> shift) & 0xFFu) / 255.0f;
                };
                return text.size() == 9
                           ? engine::Color{channel(24), channel(16), channel(8), channel(0)}
                           : engine::Color{channel(16), channel(8), channel(0), 1.0f};
            }
        }
        return std::nullopt;
    }
    if (value.is_array() && (value.size() == 3 || value.size() == 4)) {
        for (const Json& v : value) {
            if (!v.is_number()) {
                return std::nullopt;
            }
        }
        return engine::Color{value[0].get<float>(), value[1].get<float>(), value[2].get<float>(),
                             value.size() == 4 ? value[3].get<float>() : 1.0f};
    }
    return std::nullopt;
}

// Reads the fields it knows into `into`, naming any it does not know or cannot read.
class Fields {
public:
    // `spec` must be an object and, like `problems`, must outlive this reader, which keeps
    // references to both. Each key starts out unread and is struck off when a reader method asks
    // for it.
    Fields(const Json& spec, std::string where, std::vector<std::string>& problems)
        : spec_(spec), where_(std::move(where)), problems_(problems) {
        for (const auto& [key, value] : spec.items()) {
            unread_.push_back(key);
        }
    }
    // Whatever is still unread was never asked for, so a misspelt key is reported. This happens
    // when the reader goes out of scope, which in ReadParticles and ReadTrail is before their
    // caller compares the problem count.
    ~Fields() {
        for (const std::string& key : unread_) {
            problems_.push_back(where_ + ": unknown field \"" + key + "\"");
        }
    }
    // A copy would report the same unread keys a second time.
    Fields(const Fields&) = delete;
    Fields& operator=(const Fields&) = delete;

    // On any failure `into` keeps the value it had, so an absent field leaves the default in
    // place. For a whole-number T the fraction is cut off: 2.7 becomes 2.
    template <typename T>
    void Number(const char* key, T& into) {
        if (!Take(key)) {
            return;
        }
        if (!spec_[key].is_number()) {
            problems_.push_back(where_ + ": \"" + key + "\" is a number");
            return;
        }
        // Checked as a double first: a value beyond T's range has no T to become.
        const double value = spec_[key].get<double>();
        if (!std::isfinite(value) ||
            value < static_cast<double>(std::numeric_limits<T>::lowest()) ||
            value > static_cast<double>(std::numeric_limits<T>::max())) {
            problems_.push_back(where_ + ": \"" + key + "\" is out of range (" + spec_[key].dump() +
                                ")");
            return;
        }
        into = static_cast<T>(value);
    }
    void Flag(const char* key, bool& into) {
        if (!Take(key)) {
            return;
        }
        if (spec_[key].is_boolean()) {
            into = spec_[key].get<bool>();
        } else {
            problems_.push_back(where_ + ": \"" + key + "\" is true or false");
        }
    }
    void Colour(const char* key, engine::Color& into) {
        if (!Take(key)) {
            return;
        }
        if (auto color = ColorOf(spec_[key])) {
            into = *color;
        } else {
            problems_.push_back(where_ + ": \"" + key + "\" is \"#rrggbb(aa)\" or [r, g, b(, a)]");
        }
    }

private:
    // Must return true before spec_[key] is used: looking up a missing key in a const JSON object
    // is not allowed. The key is struck off even if its value then proves unusable, so one bad
    // field is not also called unknown.
    bool Take(const char* key) {
        if (!spec_.contains(key)) {
            return false;
        }
        std::erase(unread_, std::string(key));
        return true;
    }

    const Json& spec_;
    std::string where_;
    std::vector<std::string>& problems_;
    std::vector<std::string> unread_;
};

// `playing` comes back separately because it belongs to EffectLook, not to the particle settings.
// A new setting needs its own line here; otherwise its key is reported as unknown and the effect
// using it is left out.
engine::ParticleSettings ReadParticles(const Json& spec, const std::string& where, bool& playing,
                                       std::vector<std::string>& problems) {
    engine::ParticleSettings s;
    Fields f(spec, where, problems);
    f.Number("rate", s.rate);
    f.Number("burst", s.burst);
    f.Flag("loop", s.loop);
    f.Number("duration", s.duration);
    f.Number("lifetime", s.lifetime);
    f.Number("speed", s.speed);
    f.Number("spread", s.spread);
    f.Number("radius", s.radius);
    f.Flag("ring", s.ring);
    f.Number("gravity", s.gravity);
    f.Number("drag", s.drag);
    f.Number("startSize", s.startSize);
    f.Number("endSize", s.endSize);
    f.Colour("startColor", s.startColor);
    f.Colour("endColor", s.endColor);
    f.Flag("additive", s.additive);
    f.Number("maxParticles", s.maxParticles);
    f.Flag("playing", playing);
    return s;
}

TrailLook ReadTrail(const Json& spec, const std::string& where,
                    std::vector<std::string>& problems) {
    TrailLook t;
    Fields f(spec, where, problems);
    f.Number("time", t.time);
    f.Number("minDistance", t.minDistance);
    f.Number("startWidth", t.startWidth);
    f.Number("endWidth", t.endWidth);
    f.Colour("startColor", t.startColor);
    f.Colour("endColor", t.endColor);
    f.Flag("additive", t.additive);
    f.Number("maxPoints", t.maxPoints);
    // Going over the limit counts as a problem, so ReadChecked leaves the effect out; the cap only
    // keeps the returned look within bounds.
    if (t.maxPoints > EffectLibrary::kMaxTrailPoints) {
        problems.push_back(where + ": \"maxPoints\" is at most " +
                           std::to_string(EffectLibrary::kMaxTrailPoints));
        t.maxPoints = EffectLibrary::kMaxTrailPoints;
    }
    f.Flag("followsParticles", t.followsParticles);
    return t;
}

}  // namespace

EffectLibrary EffectLibrary::Read(std::string_view text, std::vector<std::string>& problems) {
    try {
        return ReadChecked(text, problems);
    } catch (const std::exception& error) {
        // A value of a kind no check foresaw: no effects rather than no game.
        problems.push_back(std::string("effects: ") + error.what());
        // Effects read before the exception are dropped with the rest, while the problems already
        // noted stay in the list.
        return EffectLibrary();
    }
}

EffectLibrary EffectLibrary::ReadChecked(std::string_view text,
                                         std::vector<std::string>& problems) {
    EffectLibrary library;
    Json root;
    try {
        // Caught here so that a syntax error gets its own message instead of the general one in
        // Read.
        root = Json::parse(text);
    } catch (const Json::exception& error) {
        problems.push_back(std::string("effects: not valid JSON: ") + error.what());
        return library;
    }
    if (!root.is_object()) {
        problems.push_back("effects: an object of named effects");
        return library;
    }
    for (const auto& [name, spec] : root.items()) {
        const std::string where = "effect \"" + name + "\"";
        if (!spec.is_object() || (!spec.contains("particles") && !spec.contains("trail"))) {
            problems.push_back(where + ": has particles, a trail or both");
            continue;
        }
        // The list may already hold faults from earlier effects or from the caller, so only growth
        // past this mark counts against this effect. One fault, even an unknown field, keeps the
        // whole effect out, and the others still load.
        const std::size_t before = problems.size();
        EffectLook look;
        if (spec.contains("particles") && spec["particles"].is_object()) {
            look.particles = ReadParticles(spec["particles"], where, look.playing, problems);
        }
        if (spec.contains("trail") && spec["trail"].is_object()) {
            // The longer label tells a trail's fault from a particle fault in the same effect.
            look.trail = ReadTrail(spec["trail"], where + " trail", problems);
        }
        if (problems.size() == before) {
            library.effects_.emplace(name, look);
        }
    }
    return library;
}

// The pointer leads into effects_, so it must not be kept longer than the library; an unknown name
// gives null.
const EffectLook* EffectLibrary::Find(std::string_view name) const {
    const auto it = effects_.find(name);
    return it != effects_.end() ? &it->second : nullptr;
}

std::vector<std::string> EffectLibrary::Names() const {
    std::vector<std::string> names;
    for (const auto& [name, look] : effects_) {
        names.push_back(name);
    }
    return names;
}

// Null means either an unknown name or an effect with only a trail, so it is no proof that nothing
// was added. Each call adds new components, and applying a name twice to one object gives it two
// sets.
engine::ParticleEffect* EffectLibrary::Apply(std::string_view name,
                                             engine::SceneObject& object) const {
    const EffectLook* look = Find(name);
    if (look == nullptr) {
        return nullptr;
    }
    engine::ParticleEffect* effect = nullptr;
    if (look->particles) {
        effect = &object.AddComponent<engine::ParticleEffect>();
        // Settings go in before Play, so the effect starts with its own look and not the defaults.
        effect->settings = *look->particles;
        if (look->playing) {
            effect->Play();
        }
    }
    if (look->trail) {
        const TrailLook& t = *look->trail;
        auto& trail = object.AddComponent<engine::TrailRenderer>();
        trail.time = t.time;
        trail.minDistance = t.minDistance;
        trail.startWidth = t.startWidth;
        trail.endWidth = t.endWidth;
        trail.startColor = t.startColor;
        trail.endColor = t.endColor;
        trail.additive = t.additive;
        trail.maxPoints = t.maxPoints;
        // Without particles there is nothing to follow, so the flag has no effect and the trail
        // keeps its default emission.
        if (t.followsParticles && effect != nullptr) {
            // Sets the trail to match the effect from the outset, before EffectTrail has had a
            // turn to run.
            trail.emitting = effect->isPlaying();
            auto& follow = object.AddComponent<EffectTrail>();
            follow.effect = effect;
            follow.trail = &trail;
        }
    }
    return effect;
}

}  // namespace Trickfield
