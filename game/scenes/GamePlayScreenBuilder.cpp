#include "game/scenes/GamePlayScreenBuilder.h"

#include <cmath>
#include <string>
#include <vector>

#include <glm/trigonometric.hpp>

#include "engine/anim/AnimationController.h"
#include "engine/core/Log.h"
#include "engine/fx/ParticleEffect.h"
#include "engine/render/WorldLight.h"
#include "engine/resources/Resources.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextLabel.h"
#include "game/core/ConstantStorage.h"
#include "game/gameplay/DrovanController.h"
#include "game/gameplay/GamePlayScreen.h"
#include "game/gameplay/HintShake.h"
#include "game/gameplay/TimerScript.h"
#include "game/scenes/GestureHintBuilder.h"
#include "game/scenes/SceneContext.h"
#include "game/scenes/UiKit.h"
#include "game/ui/transition/ScreenTransition.h"
#include "game/ui/tween/RestAboveTheScreen.h"
#include "game/ui/tween/TweenPositionAdvanced.h"
#include "game/ui/tween/TweenScale.h"
#include "game/world/ColourRamp.h"
#include "game/world/DangerCue.h"
#include "game/world/DottedNeedle.h"
#include "game/world/FillSweep.h"
#include "game/world/HoopOnTrack.h"
#include "game/world/KeepUpright.h"
#include "game/world/RingCamera.h"
#include "game/world/StageSettings.h"
#include "game/world/WorldAssets.h"

namespace Trickfield {

namespace {

engine::SceneObject& Child(engine::SceneObject& parent, std::string name, glm::vec3 local) {
    engine::SceneObject& object = parent.scene().CreateObject(std::move(name), &parent.transform());
    object.transform().localPosition = local;
    return object;
}

// A marker the rig's data puts in place (the saddle point, the mounting spot, the trails); if
// the data lacks it, an empty stand-in on the character keeps the gameplay working.
engine::Transform& Marker(engine::SceneObject& character, const char* name) {
    if (engine::SceneObject* found = character.FindDescendant(name)) {
        return found->transform();
    }
    character.scene().services().log().Error("The rig of \"" + character.name() +
                                             "\" has no joint named \"" + name + "\"");
    return Child(character, name, {0.0f, 0.0f, 0.0f}).transform();
}

engine::ParticleEffect* EffectOf(engine::SceneObject& character, const char* name) {
    engine::Transform& marker = Marker(character, name);
    if (auto* effect = marker.gameObject().GetComponent<engine::ParticleEffect>()) {
        return effect;
    }
    return &marker.gameObject().AddComponent<engine::ParticleEffect>();
}

std::string ReadText(engine::Engine& engine, const char* path) {
    const auto text = engine.resources().LoadText(path);
    return text ? text->text : std::string("{}");
}

void BuildWorld(SceneContext& context, GamePlayScreen& screen) {
    engine::SceneObject& world = context.world;
    engine::Engine& engine = context.scene.engine();
    WorldAssets assets(engine);
    std::vector<std::string> problems;
    const StageSettings stage = ReadStageSettings(ReadText(engine, "World/Ring"),
                                                  ReadText(engine, "World/FlamingHoop"), problems);
    for (const std::string& problem : problems) {
        engine.log().Error("World/Ring: " + problem);
    }
    constexpr float r = RingLayout::kRadius;

    assets.BuildRig("World/Ring", world);
    world.AddComponent<engine::WorldLight>().lighting = stage.lighting;
    screen.axis = &Child(world, "axis", {0.0f, 0.0f, 0.0f}).transform();

    engine::SceneObject& horse = Child(world, "drovantransform", {r, 0.0f, 0.0f});
    screen.drovantransform = &horse.transform();
    screen.drovanAnimationController = &horse.AddComponent<engine::AnimationController>();
    horse.AddComponent<DrovanController>();
    assets.BuildRig("World/Drovan", horse);
    assets.Animate(horse, "World/DrovanAnimator");
    screen.characterSupport = &Marker(horse, "characterSupport");
    // The rider leaves the horse on his left, where she mounts; the spot rides with him.
    screen.playerPostionref = &Marker(horse, "playerPostionref");
    screen.trotTrail = EffectOf(horse, "trotTrail");
    screen.runTrail = EffectOf(horse, "runTrail");
    // A point of the ring ahead of the horse, in the horse's own frame (it faces +z at +x).
    const float ahead = glm::radians(RingLayout::kHoopAheadDegrees);
    screen.flamingHoopReference =
        &Child(horse, "flamingHoopReference", {r * std::cos(ahead) - r, 0.0f, r * std::sin(ahead)})
             .transform();

    engine::SceneObject& rider =
        Child(world, "playerTransform", screen.playerPostionref->position());
    screen.playerTransform = &rider.transform();
    screen.playerAnimationController = &rider.AddComponent<engine::AnimationController>();
    assets.BuildRig("World/Ombry", rider);
    assets.Animate(rider, "World/OmbryAnimator");
    screen.ombryfall = EffectOf(rider, "ombryfall");

    engine::SceneObject& hoop = Child(world, "flamingHoopTransform", {0.0f, 0.0f, 0.0f});
    screen.flamingHoopTransform = &hoop.transform();
    assets.BuildRig("World/FlamingHoop", hoop);
    auto& track = hoop.AddComponent<HoopOnTrack>();
    track.centre = screen.axis;
    track.radius = r;
    track.behindDegrees = stage.hoopBehindDegrees;
    if (engine::SceneObject* visual = hoop.FindDescendant("hoopVisual")) {
        track.visual = &visual->transform();
    }
    hoop.SetActive(false);

    engine::Camera& camera = context.camera;
    camera.fieldOfView = stage.camera.fieldOfView;
    camera.clearColor = stage.camera.clearColor;
    auto& framing = camera.gameObject().AddComponent<RingCamera>();
    framing.horse = screen.drovantransform;
    framing.centre = screen.axis;
    framing.hoop = &track;
    framing.settings = stage.camera;

    // Both characters come on when a run starts.
    horse.SetActive(false);
    rider.SetActive(false);
}

engine::SceneObject& ProgressSlider(engine::SceneObject& parent, std::string holder,
                                    std::string slider) {
    engine::SceneObject& object =
        UiKit::Box(parent, std::move(holder), {0.5f, 0.885f}, {640.0f, 36.0f});
    UiKit::Bar(object, std::move(slider), {0.5f, 0.5f}, {640.0f, 30.0f});
    return object;
}

// A round dot of the HUD and the hints, drawn as a plain rounded picture.
engine::Image& Dot(engine::SceneObject& parent, std::string name, glm::vec2 at, float size,
                   engine::Color color) {
    engine::Image& dot = UiKit::Picture(parent, std::move(name), {0.5f, 0.5f}, {size, size});
    dot.transform().localPosition = {at.x, at.y, 0.0f};
    dot.cornerRadius = size * 0.5f;
    dot.color = color;
    return dot;
}

// The balance meter: a needle of dots over a scale from the left fall to the right one. Its
// controller's "Blend" (how near the lean is to a fall) colours the needle.
void BuildMeter(GamePlayScreen& screen, engine::SceneObject& root) {
    engine::Image& needle = UiKit::Picture(root, "meterIndicator", {0.5f, 0.12f}, {40.0f, 300.0f});
    needle.color = engine::Color::Clear();
    auto& colours = needle.gameObject().AddComponent<engine::AnimationController>();
    screen.meterIndicator = &needle.transform();
    constexpr glm::vec2 pivot{0.0f, -130.0f};
    // The scale and the needle's dots lie on a face that does not turn with the needle's object:
    // the scale stays still, and the needle's dots are placed along its turn (DottedNeedle).
    engine::SceneObject& face = UiKit::Stretch(needle.gameObject(), "meterFace");
    face.AddComponent<KeepUpright>();
    // The scale: every 10 degrees from -80 to 80, red beyond the 45 degrees of a fall. The fall
    // marks are also larger and square, so the scale reads without its colours.
    for (int degrees = -80; degrees <= 80; degrees += 10) {
        const float a = glm::radians(static_cast<float>(degrees));
        const bool falls = std::abs(degrees) >= 45;
        engine::Image& mark =
            Dot(face, "meterScale" + std::to_string(degrees + 80),
                pivot + glm::vec2(-std::sin(a), std::cos(a)) * 250.0f, falls ? 26.0f : 18.0f,
                falls ? engine::Color{0.92f, 0.3f, 0.28f, 0.8f}
                      : engine::Color{1.0f, 1.0f, 1.0f, 0.45f});
        if (falls) {
            mark.cornerRadius = 26.0f * DangerCue::kSquareCorner;
        }
    }
    auto& ramp = needle.gameObject().AddComponent<ColourRamp>();
    ramp.controller = &colours;
    ramp.stops = {{0.0f, {0.3f, 0.85f, 0.45f, 1.0f}},
                  {0.55f, {0.98f, 0.72f, 0.18f, 1.0f}},
                  {1.0f, {0.92f, 0.22f, 0.2f, 1.0f}}};
    auto& cue = needle.gameObject().AddComponent<DangerCue>();
    cue.controller = &colours;
    auto& arm = needle.gameObject().AddComponent<DottedNeedle>();
    arm.pivot = pivot;
    for (int i = 0; i < 6; ++i) {
        engine::Image& dot = Dot(face, "meterNeedle" + std::to_string(i), pivot,
                                 i == 5 ? 44.0f : 30.0f, ramp.ColourAt(0.0f));
        ramp.images.push_back(&dot);
        cue.images.push_back(&dot);
        arm.dots.push_back(&dot.transform());
        arm.distances.push_back(40.0f + 38.0f * static_cast<float>(i));
    }
    needle.gameObject().SetActive(false);
}

void BuildHud(SceneContext& context, GamePlayScreen& screen, engine::SceneObject& root) {
    engine::SceneObject& group1 = UiKit::Stretch(root, "hudGroup1");
    screen.hudGroup1 = &group1;
    UiKit::Button(group1, std::string(ConstantStorage::closeButton), "X",
                  {screen, &GamePlayScreen::ExitGameplay}, {0.9f, 0.95f}, {130.0f, 130.0f},
                  "iconButton");
    screen.trickStatusText =
        &UiKit::Label(group1, "trickStatusText", "", {0.5f, 0.95f}, {560.0f, 110.0f}, "hud");
    screen.pointsText =
        &UiKit::Label(group1, "pointsText", "0", {0.14f, 0.95f}, {260.0f, 110.0f}, "hud");
    screen.timeSlider = &UiKit::Panel(group1, "timeSlider", {0.5f, 0.84f}, {640.0f, 24.0f}, "fill");
    screen.practiceScreenSlider =
        &ProgressSlider(group1, "practiceScreenSlider", "practiceProgressBar");
    screen.perfomanceScreenSlider =
        &ProgressSlider(group1, "perfomanceScreenSlider", "perfomanceProgressBar");
    group1.SetActive(false);

    engine::SceneObject& group2 = UiKit::Stretch(root, "hudGroup2");
    screen.hudGroup2 = &group2;
    UiKit::Button(group2, std::string(ConstantStorage::retryButton), "Retry",
                  {screen, &GamePlayScreen::Restart}, {0.28f, 0.2f}, {420.0f, 150.0f});
    UiKit::Button(group2, std::string(ConstantStorage::homeButton), "Home",
                  {screen, &GamePlayScreen::LeaveToHome}, {0.72f, 0.2f}, {420.0f, 150.0f},
                  "secondaryButton");
    group2.SetActive(false);

    BuildMeter(screen, root);

    // The notification bar slides between a point above the screen and its place at the top.
    // The tween moves only the bar's offset, so the bar and both marks share one anchor, the
    // middle of the safe area's top edge: hidden, the bar rests just above the screen on a screen
    // of any shape (and above a notch's band), and shown it hangs below the notch.
    constexpr glm::vec2 kTopEdge{0.5f, 1.0f};
    constexpr glm::vec2 kBarSize{1000.0f, 160.0f};
    engine::SceneObject& hiddenAt = UiKit::Box(root, "notificationHidden", kTopEdge, {0.0f, 0.0f});
    engine::SceneObject& shownAt = UiKit::Box(root, "notificationShown", kTopEdge, {0.0f, 0.0f});
    hiddenAt.transform().localPosition = {0.0f, kBarSize.y / 2.0f + 20.0f, 0.0f};
    shownAt.transform().localPosition = {0.0f, -360.0f, 0.0f};
    engine::SceneObject& bar =
        UiKit::Panel(root, "notificationBar", kTopEdge, kBarSize, "notification").gameObject();
    bar.transform().localPosition = hiddenAt.transform().localPosition;
    auto& slide = bar.AddComponent<TweenPositionAdvanced>();
    slide.from = &hiddenAt.transform();
    slide.to = &shownAt.transform();
    slide.duration = 0.35f;
    slide.method = UITweener::Method::EaseOut;
    slide.SetEnabled(false);
    auto& aboveTheNotch = hiddenAt.AddComponent<RestAboveTheScreen>();
    aboveTheNotch.rest = hiddenAt.transform().localPosition.y;
    aboveTheNotch.slide = &slide;
    screen.notificationBar = &slide;
    screen.nofificationText =
        &UiKit::Label(bar, "nofificationText", "", {0.5f, 0.5f}, {940.0f, 140.0f}, "panelBody");

    // The trick's name pops from nothing at the start of each performed trick.
    engine::TextLabel& name =
        UiKit::Label(root, "trickNameText", "", {0.5f, 0.6f}, {1000.0f, 140.0f}, "title");
    auto& pop = name.gameObject().AddComponent<TweenScale>();
    pop.from = glm::vec3(0.0f);
    pop.to = glm::vec3(1.0f);
    pop.duration = 0.4f;
    pop.method = UITweener::Method::BounceOut;
    pop.SetEnabled(false);
    name.gameObject().SetActive(false);
    screen.trickNameText = &name;
    screen.trickThumbnail = &UiKit::Picture(root, "trickThumbnail", {0.5f, 0.7f}, {240.0f, 240.0f});
    screen.trickThumbnail->hideWithoutSprite = true;

    // The input-time indicator of a performance: a ring that empties over the input time (its
    // one-second sweep played at the speed the performance gives it), around a ticking ring.
    engine::Image& indicator =
        UiKit::Picture(root, "swipeIndicatorAnimator", {0.85f, 0.3f}, {180.0f, 180.0f});
    indicator.cornerRadius = 90.0f;
    screen.swipeIndicatorAnimator =
        &indicator.gameObject().AddComponent<engine::AnimationController>();
    auto& urgency = indicator.gameObject().AddComponent<ColourRamp>();
    urgency.stops = {{0.0f, {0.35f, 0.85f, 0.55f, 0.95f}},
                     {0.6f, {0.98f, 0.75f, 0.2f, 0.95f}},
                     {1.0f, {0.92f, 0.26f, 0.24f, 0.95f}}};
    auto& sweep = indicator.gameObject().AddComponent<FillSweep>();
    sweep.image = &indicator;
    sweep.controller = screen.swipeIndicatorAnimator;
    sweep.colours = &urgency;
    engine::Image& ticks =
        UiKit::Picture(indicator.gameObject(), "timerImage", {0.5f, 0.5f}, {120.0f, 120.0f});
    ticks.color = {1.0f, 1.0f, 1.0f, 0.5f};
    ticks.cornerRadius = 60.0f;
    ticks.fillMethod = engine::Image::FillMethod::Radial;
    ticks.gameObject().AddComponent<TimerScript>();
    indicator.gameObject().SetActive(false);

    (void)context;
}

void BuildCountDown(GamePlayScreen& screen, engine::SceneObject& root) {
    engine::SceneObject& holder = UiKit::Stretch(root, "countDownObject");
    auto& transition = holder.AddComponent<ScreenTransition>();
    int order = 0;
    for (const char* digit : {"3", "2", "1"}) {
        engine::TextLabel& label = UiKit::Label(holder, std::string("count") + digit, digit,
                                                {0.5f, 0.5f}, {400.0f, 320.0f}, "countdown");
        auto& grow = label.gameObject().AddComponent<TweenScale>();
        grow.from = glm::vec3(0.0f);
        grow.to = glm::vec3(1.0f);
        grow.duration = 1.0f;
        grow.SetEnabled(false);
        transition.AddTween(&grow, order, order < 2, true);
        ++order;
    }
    screen.countDownObject = &transition;
    holder.SetActive(false);
}

}  // namespace

GamePlayScreen& BuildGamePlayScreen(SceneContext& context) {
    engine::SceneObject& root = UiKit::PanelRoot(context.hudCanvas, "GamePlayScreen");
    GamePlayScreen& screen = root.AddComponent<GamePlayScreen>();
    BuildWorld(context, screen);
    BuildHud(context, screen, root);
    BuildGestureHints(screen, root);
    BuildCountDown(screen, root);
    root.SetActive(false);
    context.screens.push_back(&screen);
    return screen;
}

}  // namespace Trickfield
