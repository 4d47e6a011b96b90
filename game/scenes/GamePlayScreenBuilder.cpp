#include "game/scenes/GamePlayScreenBuilder.h"

#include <cmath>
#include <string>

#include <glm/trigonometric.hpp>

#include "engine/anim/AnimationController.h"
#include "engine/fx/ParticleEffect.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextLabel.h"
#include "game/core/ConstantStorage.h"
#include "game/gameplay/DrovanController.h"
#include "game/gameplay/GamePlayScreen.h"
#include "game/gameplay/SwipeDirectionEffect.h"
#include "game/gameplay/TimerScript.h"
#include "game/scenes/SceneContext.h"
#include "game/scenes/UiKit.h"
#include "game/ui/transition/ScreenTransition.h"
#include "game/ui/tween/TweenPositionAdvanced.h"
#include "game/ui/tween/TweenScale.h"

namespace Trickfield {

namespace {

engine::SceneObject& Child(engine::SceneObject& parent, std::string name, glm::vec3 local) {
    engine::SceneObject& object = parent.scene().CreateObject(std::move(name), &parent.transform());
    object.transform().localPosition = local;
    return object;
}

engine::ParticleEffect& Effect(engine::SceneObject& parent, std::string name) {
    return Child(parent, std::move(name), {0.0f, 0.0f, 0.0f})
        .AddComponent<engine::ParticleEffect>();
}

void BuildWorld(SceneContext& context, GamePlayScreen& screen) {
    engine::SceneObject& world = context.world;
    constexpr float r = RingLayout::kRadius;

    screen.axis = &Child(world, "axis", {0.0f, 0.0f, 0.0f}).transform();

    engine::SceneObject& horse = Child(world, "drovantransform", {r, 0.0f, 0.0f});
    screen.drovantransform = &horse.transform();
    screen.drovanAnimationController = &horse.AddComponent<engine::AnimationController>();
    horse.AddComponent<DrovanController>();
    screen.characterSupport =
        &Child(horse, "characterSupport", {0.0f, RingLayout::kSaddleHeight, 0.0f}).transform();
    // A point of the ring ahead of the horse, in the horse's own frame (it faces +z at +x).
    const float ahead = glm::radians(RingLayout::kHoopAheadDegrees);
    screen.flamingHoopReference =
        &Child(horse, "flamingHoopReference", {r * std::cos(ahead) - r, 0.0f, r * std::sin(ahead)})
             .transform();
    screen.trotTrail = &Effect(horse, "trotTrail");
    screen.runTrail = &Effect(horse, "runTrail");

    // The rider waits on the ground beside the horse's starting point.
    const glm::vec3 groundSpot{r + 1.5f, 0.0f, -1.0f};
    screen.playerPostionref = &Child(world, "playerPostionref", groundSpot).transform();
    engine::SceneObject& rider = Child(world, "playerTransform", groundSpot);
    screen.playerTransform = &rider.transform();
    screen.playerAnimationController = &rider.AddComponent<engine::AnimationController>();
    screen.ombryfall = &Effect(rider, "ombryfall");

    engine::SceneObject& hoop = Child(world, "flamingHoopTransform", {0.0f, 0.0f, 0.0f});
    screen.flamingHoopTransform = &hoop.transform();
    hoop.SetActive(false);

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

void BuildHud(SceneContext& context, GamePlayScreen& screen, engine::SceneObject& root) {
    engine::SceneObject& group1 = UiKit::Stretch(root, "hudGroup1");
    screen.hudGroup1 = &group1;
    UiKit::Button(group1, std::string(ConstantStorage::closeButton), "X", &screen, {0.9f, 0.95f},
                  {130.0f, 130.0f}, "iconButton");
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
    UiKit::Button(group2, std::string(ConstantStorage::retryButton), "Retry", &screen,
                  {0.28f, 0.2f}, {420.0f, 150.0f});
    UiKit::Button(group2, std::string(ConstantStorage::homeButton), "Home", &screen, {0.72f, 0.2f},
                  {420.0f, 150.0f}, "secondaryButton");
    group2.SetActive(false);

    // The needle shows only in balancing mode; its controller colours it by the lean.
    engine::Image& needle =
        UiKit::Panel(root, "meterIndicator", {0.5f, 0.12f}, {28.0f, 300.0f}, "needle");
    needle.gameObject().rectTransform()->pivot = {0.5f, 0.0f};
    needle.gameObject().AddComponent<engine::AnimationController>();
    screen.meterIndicator = &needle.transform();
    needle.gameObject().SetActive(false);

    // The notification bar slides between a point above the screen and its place at the top.
    engine::SceneObject& hiddenAt =
        UiKit::Box(root, "notificationHidden", {0.5f, 1.1f}, {0.0f, 0.0f});
    engine::SceneObject& shownAt =
        UiKit::Box(root, "notificationShown", {0.5f, 0.78f}, {0.0f, 0.0f});
    hiddenAt.transform().localPosition = {0.0f, 1100.0f, 0.0f};
    shownAt.transform().localPosition = {0.0f, 600.0f, 0.0f};
    engine::SceneObject& bar =
        UiKit::Panel(root, "notificationBar", {0.5f, 1.1f}, {1000.0f, 160.0f}, "notification")
            .gameObject();
    bar.transform().localPosition = hiddenAt.transform().localPosition;
    auto& slide = bar.AddComponent<TweenPositionAdvanced>();
    slide.from = &hiddenAt.transform();
    slide.to = &shownAt.transform();
    slide.duration = 0.35f;
    slide.method = UITweener::Method::EaseOut;
    slide.SetEnabled(false);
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

    // The input-time indicator of a performance: a ring that empties over the input time.
    engine::Image& indicator =
        UiKit::Panel(root, "swipeIndicatorAnimator", {0.85f, 0.3f}, {180.0f, 180.0f}, "ringBack");
    screen.swipeIndicatorAnimator =
        &indicator.gameObject().AddComponent<engine::AnimationController>();
    engine::Image& timer =
        UiKit::Panel(indicator.gameObject(), "timerImage", {0.5f, 0.5f}, {160.0f, 160.0f}, "ring");
    timer.fillMethod = engine::Image::FillMethod::Radial;
    timer.gameObject().AddComponent<TimerScript>();
    indicator.gameObject().SetActive(false);

    (void)context;
}

void BuildHints(GamePlayScreen& screen, engine::SceneObject& root) {
    engine::SceneObject& parent = UiKit::Box(root, "mainParent", {0.5f, 0.45f}, {600.0f, 600.0f});
    GestureIndicator& hints = screen.practiceGesture;
    hints.mainParent = &parent;

    // The arrow: two arrow images that run along three points.
    engine::SceneObject& arrow =
        UiKit::Box(parent, "directionSwipe", {0.5f, 0.5f}, {600.0f, 600.0f});
    hints.directionSwipe = &arrow;
    engine::SceneObject& p1 = UiKit::Box(arrow, "pos1", {0.5f, 0.1f}, {0.0f, 0.0f});
    engine::SceneObject& p2 = UiKit::Box(arrow, "pos2", {0.5f, 0.5f}, {0.0f, 0.0f});
    engine::SceneObject& p3 = UiKit::Box(arrow, "pos3", {0.5f, 0.9f}, {0.0f, 0.0f});
    p1.transform().localPosition = {0.0f, -240.0f, 0.0f};
    p2.transform().localPosition = {0.0f, 0.0f, 0.0f};
    p3.transform().localPosition = {0.0f, 240.0f, 0.0f};
    auto& effect = arrow.AddComponent<SwipeDirectionEffect>();
    effect.pos1 = &p1.transform();
    effect.pos2 = &p2.transform();
    effect.pos3 = &p3.transform();
    auto makeArrow = [&](std::string name, engine::Transform& from, engine::Transform& to) {
        engine::Image& image =
            UiKit::Panel(arrow, std::move(name), {0.5f, 0.5f}, {110.0f, 110.0f}, "hint");
        auto& tween = image.gameObject().AddComponent<TweenPositionAdvanced>();
        tween.from = &from;
        tween.to = &to;
        tween.duration = 0.6f;
        return &tween;
    };
    // The second arrow starts on the other leg, so the two are always half a path apart.
    effect.set1 = makeArrow("set1", p1.transform(), p2.transform());
    effect.set2 = makeArrow("set2", p2.transform(), p3.transform());

    auto gestureHint = [&](const char* name, std::string_view caption) {
        engine::SceneObject& hint =
            UiKit::Panel(parent, name, {0.5f, 0.5f}, {320.0f, 320.0f}, "hintLarge").gameObject();
        UiKit::Label(hint, "caption", caption, {0.5f, 0.5f}, {300.0f, 120.0f}, "heading");
        return &hint;
    };
    hints.circleSwipe = gestureHint("circleSwipe", "Circle");
    hints.shake = gestureHint("shake", "Shake!");
    hints.tap = gestureHint("tap", "Tap!");
    for (engine::SceneObject* hint :
         {hints.directionSwipe, hints.circleSwipe, hints.shake, hints.tap, hints.mainParent}) {
        hint->SetActive(false);
    }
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
    engine::SceneObject& root = UiKit::Stretch(context.hudCanvas, "GamePlayScreen");
    GamePlayScreen& screen = root.AddComponent<GamePlayScreen>();
    BuildWorld(context, screen);
    BuildHud(context, screen, root);
    BuildHints(screen, root);
    BuildCountDown(screen, root);
    root.SetActive(false);
    context.screens.push_back(&screen);
    return screen;
}

}  // namespace Trickfield
