#include "game/scenes/GestureHintBuilder.h"

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include <glm/ext/quaternion_trigonometric.hpp>
#include <glm/trigonometric.hpp>
#include <glm/vec2.hpp>

#include "engine/core/Color.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/services/Services.h"
#include "engine/ui/Image.h"
#include "game/gameplay/GamePlayScreen.h"
#include "game/gameplay/HintShake.h"
#include "game/gameplay/SwipeDirectionEffect.h"
#include "game/gameplay/TiltLesson.h"
#include "game/scenes/UiKit.h"
#include "game/ui/theme/UiTheme.h"
#include "game/ui/tween/TweenPositionAdvanced.h"
#include "game/world/Pulse.h"
#include "game/world/Sway.h"
#include "game/world/Turning.h"

namespace Trickfield {

namespace {

// Canvas units; the marks must read at a glance on a phone held at arm's length.
constexpr float kHintStroke = 34.0f;
constexpr float kHintRim = 8.0f;
constexpr float kHintHead = 92.0f;
constexpr glm::vec2 kHintShadowDrop{5.0f, -8.0f};

// The three layers every mark is painted in, back to front.
struct HintInks {
    engine::Color shadow;
    engine::Color rim;
    engine::Color fill;
};

HintInks InksOf(const engine::SceneObject& anywhere) {
    const UiTheme& theme = anywhere.scene().services().Service<UiTheme>();
    engine::Color shadow = theme.Color("ink");
    shadow.a = 0.4f;
    return {shadow, theme.Color("light"), theme.Color("gold")};
}

void TurnBy(engine::SceneObject& object, float degrees) {
    object.transform().localRotation =
        glm::angleAxis(glm::radians(degrees), glm::vec3(0.0f, 0.0f, 1.0f));
}

// One rounded stroke of a mark, from `a` to `b`, in one ink.
engine::Image& HintStroke(engine::SceneObject& parent, const std::string& name, glm::vec2 a,
                          glm::vec2 b, float width, engine::Color colour) {
    const glm::vec2 middle = (a + b) * 0.5f;
    const glm::vec2 along = b - a;
    const float length = std::sqrt(along.x * along.x + along.y * along.y) + width;
    engine::Image& stroke = UiKit::Picture(parent, name, {0.5f, 0.5f}, {length, width});
    stroke.transform().localPosition = {middle.x, middle.y, 0.0f};
    stroke.cornerRadius = width * 0.5f;
    stroke.color = colour;
    TurnBy(stroke.gameObject(), glm::degrees(std::atan2(along.y, along.x)));
    return stroke;
}

engine::Image& HintDisc(engine::SceneObject& parent, const std::string& name, glm::vec2 at,
                        float size, engine::Color colour) {
    engine::Image& disc = UiKit::Picture(parent, name, {0.5f, 0.5f}, {size, size});
    disc.transform().localPosition = {at.x, at.y, 0.0f};
    disc.cornerRadius = size * 0.5f;
    disc.color = colour;
    return disc;
}

// A mark made of strokes, painted shadow, rim and fill; returns every picture it made.
std::vector<engine::Image*> PaintStrokes(engine::SceneObject& parent, const std::string& name,
                                         const std::vector<std::pair<glm::vec2, glm::vec2>>& lines,
                                         const HintInks& inks, float width = kHintStroke) {
    std::vector<engine::Image*> made;
    struct Layer {
        const char* suffix;
        glm::vec2 drop;
        float grow;
        engine::Color colour;
    };
    const Layer layers[] = {{"Shadow", kHintShadowDrop, 2.0f * kHintRim, inks.shadow},
                            {"Rim", {0.0f, 0.0f}, 2.0f * kHintRim, inks.rim},
                            {"", {0.0f, 0.0f}, 0.0f, inks.fill}};
    for (const Layer& layer : layers) {
        int k = 0;
        for (const auto& [a, b] : lines) {
            made.push_back(&HintStroke(parent, name + layer.suffix + std::to_string(k++),
                                       a + layer.drop, b + layer.drop, width + layer.grow,
                                       layer.colour));
        }
    }
    return made;
}

// An arrowhead's two strokes, meeting at `tip` and opening back along `back`.
void AddHead(std::vector<std::pair<glm::vec2, glm::vec2>>& lines, glm::vec2 tip, float backDegrees,
             float length = kHintHead) {
    for (const float spread : {-38.0f, 38.0f}) {
        const float a = glm::radians(backDegrees + spread);
        lines.push_back({tip, tip + length * glm::vec2(std::cos(a), std::sin(a))});
    }
}

// Two arrows with heads march the way to swipe, half a path apart, along three points (see
// SwipeDirectionEffect). Unturned they point right; the hint turns `directionSwipe` to the
// swipe's direction, and the arrows turn with it.
void BuildSwipeArrow(engine::SceneObject& parent, GestureIndicator& hints, const HintInks& inks) {
    engine::SceneObject& arrow =
        UiKit::Box(parent, "directionSwipe", {0.5f, 0.5f}, {560.0f, 560.0f});
    hints.directionSwipe = &arrow;
    engine::SceneObject& p1 = UiKit::Box(arrow, "pos1", {0.5f, 0.5f}, {0.0f, 0.0f});
    engine::SceneObject& p2 = UiKit::Box(arrow, "pos2", {0.5f, 0.5f}, {0.0f, 0.0f});
    engine::SceneObject& p3 = UiKit::Box(arrow, "pos3", {0.5f, 0.5f}, {0.0f, 0.0f});
    p1.transform().localPosition = {-150.0f, 0.0f, 0.0f};
    p2.transform().localPosition = {0.0f, 0.0f, 0.0f};
    p3.transform().localPosition = {150.0f, 0.0f, 0.0f};
    auto& effect = arrow.AddComponent<SwipeDirectionEffect>();
    effect.pos1 = &p1.transform();
    effect.pos2 = &p2.transform();
    effect.pos3 = &p3.transform();
    auto makeArrow = [&](const std::string& name, engine::Transform& from, engine::Transform& to) {
        engine::SceneObject& one = UiKit::Box(arrow, name, {0.5f, 0.5f}, {0.0f, 0.0f});
        std::vector<std::pair<glm::vec2, glm::vec2>> lines = {{{-95.0f, 0.0f}, {80.0f, 0.0f}}};
        AddHead(lines, {95.0f, 0.0f}, 180.0f);
        PaintStrokes(one, name + "Arrow", lines, inks);
        one.transform().localPosition = from.localPosition;
        auto& tween = one.AddComponent<TweenPositionAdvanced>();
        tween.from = &from;
        tween.to = &to;
        tween.duration = 0.45f;
        tween.method = UITweener::Method::EaseIn;
        return &tween;
    };
    // The second arrow starts on the other leg, so the two are always half a path apart.
    effect.set1 = makeArrow("set1", p1.transform(), p2.transform());
    effect.set2 = makeArrow("set2", p2.transform(), p3.transform());
}

// Most of the way round, clockwise as the recognizer's circles are drawn, with the head at its
// end; the whole arrow turns so it is plainly going round.
void BuildCirclingArrow(engine::SceneObject& parent, GestureIndicator& hints,
                        const HintInks& inks) {
    engine::SceneObject& circle = UiKit::Box(parent, "circleSwipe", {0.5f, 0.5f}, {440.0f, 440.0f});
    hints.circleSwipe = &circle;
    engine::SceneObject& turner = UiKit::Box(circle, "circleTurn", {0.5f, 0.5f}, {0.0f, 0.0f});
    constexpr float kRadius = 160.0f;
    constexpr int kSegments = 10;
    constexpr float kStart = 90.0f;
    constexpr float kSweep = -280.0f;
    std::vector<std::pair<glm::vec2, glm::vec2>> lines;
    auto point = [](float degrees) {
        const float a = glm::radians(degrees);
        return kRadius * glm::vec2(std::cos(a), std::sin(a));
    };
    for (int i = 0; i < kSegments; ++i) {
        const float from = kStart + kSweep * static_cast<float>(i) / kSegments;
        const float to = kStart + kSweep * static_cast<float>(i + 1) / kSegments;
        lines.push_back({point(from), point(to)});
    }
    const float end = kStart + kSweep;
    // Clockwise, the way on at the end points a quarter turn behind the radius.
    AddHead(lines, point(end), end + 90.0f);
    PaintStrokes(turner, "circleArrow", lines, inks);
    auto& spin = turner.AddComponent<Turning>();
    spin.mode = Turning::Mode::Spin;
    spin.degrees = -90.0f;
}

void BuildTapRing(engine::SceneObject& parent, GestureIndicator& hints, const HintInks& inks) {
    engine::Image& tap = UiKit::Picture(parent, "tap", {0.5f, 0.5f}, {260.0f, 260.0f});
    tap.color = inks.fill;
    tap.cornerRadius = 130.0f;
    hints.tap = &tap.gameObject();
    auto& breathe = tap.gameObject().AddComponent<Pulse>();
    breathe.image = &tap;
    breathe.period = 0.9f;
    breathe.smallest = 0.7f;
    breathe.largest = 1.15f;
    breathe.faintest = 0.2f;
    breathe.brightest = 0.65f;
    HintDisc(tap.gameObject(), "tapRim", {0.0f, 0.0f}, 96.0f + 2.0f * kHintRim, inks.rim);
    HintDisc(tap.gameObject(), "tapDot", {0.0f, 0.0f}, 96.0f, inks.fill);
}

// A phone outline (the home button shows which way is up), drawn about its own centre.
engine::SceneObject& BuildPhone(engine::SceneObject& parent, const std::string& name,
                                const HintInks& inks) {
    engine::SceneObject& phone = UiKit::Box(parent, name, {0.5f, 0.5f}, {0.0f, 0.0f});
    constexpr glm::vec2 kHalf{62.0f, 108.0f};
    const std::vector<std::pair<glm::vec2, glm::vec2>> outline = {
        {{-kHalf.x, -kHalf.y}, {kHalf.x, -kHalf.y}},
        {{kHalf.x, -kHalf.y}, {kHalf.x, kHalf.y}},
        {{kHalf.x, kHalf.y}, {-kHalf.x, kHalf.y}},
        {{-kHalf.x, kHalf.y}, {-kHalf.x, -kHalf.y}},
        {{0.0f, -kHalf.y + 34.0f}, {0.0f, -kHalf.y + 34.0f}}};
    PaintStrokes(phone, name + "Edge", outline, inks, 22.0f);
    return phone;
}

void BuildShakeMark(engine::SceneObject& parent, GestureIndicator& hints, const HintInks& inks) {
    engine::SceneObject& shake = UiKit::Box(parent, "shake", {0.5f, 0.5f}, {420.0f, 300.0f});
    hints.shake = &shake;
    engine::SceneObject& phone = BuildPhone(shake, "shakePhone", inks);
    auto& rock = phone.AddComponent<Sway>();
    rock.reach = {36.0f, 0.0f, 0.0f};
    rock.period = 0.3f;
    // Two short strokes each side, the lines a cartoon draws beside a shaken thing.
    std::vector<std::pair<glm::vec2, glm::vec2>> lines;
    for (const float side : {-1.0f, 1.0f}) {
        for (const float out : {130.0f, 175.0f}) {
            lines.push_back({{side * out, -40.0f}, {side * (out + 12.0f), 40.0f}});
        }
    }
    PaintStrokes(shake, "shakeLine", lines, inks, 18.0f);
}

// The tilt lesson's mark: the phone rocking from side to side under a two-headed arc, beside
// the balance meter it is about and clear of the gesture hints above.
void BuildTiltMark(GamePlayScreen& screen, engine::SceneObject& root, const HintInks& inks) {
    engine::SceneObject& tilt = UiKit::Box(root, "tiltMark", {0.13f, 0.13f}, {420.0f, 420.0f});
    tilt.transform().localScale = glm::vec3(0.6f);
    screen.tiltMark = &tilt;
    engine::SceneObject& phone = BuildPhone(tilt, "tiltPhone", inks);
    auto& rock = phone.AddComponent<Turning>();
    rock.mode = Turning::Mode::Rock;
    rock.degrees = 24.0f;
    rock.period = 1.6f;
    constexpr float kRadius = 175.0f;
    constexpr float kFrom = 40.0f;
    constexpr float kTo = 140.0f;
    std::vector<std::pair<glm::vec2, glm::vec2>> lines;
    auto point = [](float degrees) {
        const float a = glm::radians(degrees);
        return kRadius * glm::vec2(std::cos(a), std::sin(a));
    };
    for (float a = kFrom; a < kTo; a += 20.0f) {
        lines.push_back({point(a), point(a + 20.0f)});
    }
    AddHead(lines, point(kFrom), kFrom + 90.0f, 60.0f);
    AddHead(lines, point(kTo), kTo - 90.0f, 60.0f);
    PaintStrokes(tilt, "tiltArc", lines, inks, 22.0f);
    tilt.AddComponent<TiltLesson>();
    tilt.SetActive(false);
}

}  // namespace

void BuildGestureHints(GamePlayScreen& screen, engine::SceneObject& root) {
    const HintInks inks = InksOf(root);
    // Low on the screen, under the horse and clear of the rider, above the balance meter.
    engine::SceneObject& parent = UiKit::Box(root, "mainParent", {0.5f, 0.3f}, {560.0f, 560.0f});
    GestureIndicator& hints = screen.practiceGesture;
    hints.mainParent = &parent;
    parent.AddComponent<HintShake>();
    BuildSwipeArrow(parent, hints, inks);
    BuildCirclingArrow(parent, hints, inks);
    BuildShakeMark(parent, hints, inks);
    BuildTapRing(parent, hints, inks);
    for (engine::SceneObject* hint :
         {hints.directionSwipe, hints.circleSwipe, hints.shake, hints.tap, hints.mainParent}) {
        hint->SetActive(false);
    }
    BuildTiltMark(screen, root, inks);
}

}  // namespace Trickfield
