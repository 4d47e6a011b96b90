// trickpictures: draws every trick's thumbnail from the ring. The real main scene is built on
// the headless engine, both characters are put in the trick's key pose (World/KeyPoses), the
// ring camera is brought close on horse and rider, and the world (no UI) is drawn on an
// offscreen GLES 3 context. Each trick gives two pictures named after its trick type:
// Thumbnails/<Name>.png in colour and ThumbnailsDisabled/<Name>.png greyed, for a locked trick.
// The same ring, seen wider with its crowd and lamps and Drovan and Ombry in the middle of it, is
// the backdrop of the splash and the home screen: UI/Backdrop_<Shape>.png, one picture for each
// screen shape the menus meet (a 16:9 phone, a tall 19.5:9 phone, a 4:3 tablet).
//
//     trickpictures [ASSETS_FOLDER]     (default: the repository's assets folder)
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/platform/egl/FramePixels.h"
#include "engine/platform/egl/OffscreenContext.h"
#include "engine/platform/egl/PngWriter.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "engine/platform/headless/PlayerDriver.h"
#include "engine/render/DrawList.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/gles/GlesRenderer.h"
#include "engine/resources/Resources.h"
#include "engine/resources/TextAsset.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/core/AllEnums.h"
#include "game/core/GameManager.h"
#include "game/gameplay/GamePlayScreen.h"
#include "game/scenes/GameScenes.h"
#include "game/scenes/MainScene.h"
#include "game/ui/panel/ScreenFactory.h"
#include "game/world/HoopOnTrack.h"
#include "game/world/RingCamera.h"
#include "game/world/TrickKeyPoses.h"

namespace {

constexpr int kSize = 256;
constexpr int kSamples = 4;

// A backdrop for one screen shape, drawn at a size that stays soft but small once stretched
// over the whole screen behind the menu.
struct BackdropShape {
    const char* name;
    int width;
    int height;
};
constexpr BackdropShape kBackdrops[] = {
    {"Phone", 540, 960},
    {"TallPhone", 540, 1170},
    {"Tablet", 768, 1024},
};
// The trick the backdrop shows them in: Ombry standing tall on the cantering horse.
constexpr Trickfield::TrickType kBackdropTrick = Trickfield::TrickType::Arabesque;
// How far round the ring he is taken from where he starts, in degrees: to where the stands and
// a lamp are behind him (the ring's entrance lies behind his starting point).
constexpr float kBackdropTurn = 140.0f;

// Close on horse and rider: nearer and lower than in play, looking at the rider's height, so a
// pose reads in a picture the size of a fingertip.
void FrameClose(Trickfield::RingCameraSettings& camera) {
    camera.distance = 3.4f;
    camera.ahead = 1.2f;
    camera.height = 2.6f;
    camera.lookHeight = 2.05f;
    camera.lead = 0.0f;
    camera.smoothing = 0.0f;
    camera.hoopMargin = 0.6f;
}

// A locked trick's picture: the same scene in soft greys.
engine::FramePixels Greyed(const engine::FramePixels& colour) {
    engine::FramePixels grey = colour;
    for (std::size_t i = 0; i + 3 < grey.rgba.size(); i += 4) {
        const float level =
            0.3f * grey.rgba[i] + 0.59f * grey.rgba[i + 1] + 0.11f * grey.rgba[i + 2];
        const auto value =
            static_cast<std::uint8_t>(std::clamp(70.0f + level * 0.5f, 0.0f, 255.0f));
        grey.rgba[i] = grey.rgba[i + 1] = grey.rgba[i + 2] = value;
    }
    return grey;
}

// The game's data lives in a folder of its own for the run, removed afterwards.
class ScratchFolder {
public:
    ScratchFolder() {
        path_ = std::filesystem::temp_directory_path() /
                ("trickpictures-" + std::to_string(std::rand()) + "-" +
                 std::to_string(reinterpret_cast<std::uintptr_t>(this)));
        std::filesystem::create_directories(path_);
    }
    ~ScratchFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

// Wide on the ring: horse and rider in the middle band of a portrait screen, between the title
// above and the menu's buttons below, with the crowd and the lamps around them.
void FrameWide(Trickfield::RingCameraSettings& camera) {
    camera.distance = 7.4f;
    camera.ahead = 1.4f;
    camera.height = 2.0f;
    camera.lookHeight = 1.15f;
    camera.lead = 0.0f;
    camera.smoothing = 0.0f;
}

// Draws every backdrop shape on its own offscreen context of that size. Returns the failures.
int DrawBackdrops(engine::PlayerDriver& player, const engine::FrameRenderer& frames,
                  Trickfield::RingCamera& camera, const Trickfield::RingPieces& ring,
                  const engine::Transform& ringCentre, const Trickfield::KeyPose& pose,
                  const std::filesystem::path& assets, engine::Log& log) {
    FrameWide(camera.settings);
    ring.hoop->gameObject().SetActive(false);
    ring.horse->RotateAround(ringCentre.position(), {0.0f, -1.0f, 0.0f}, kBackdropTurn);
    int failures = 0;
    engine::FramePixels frame;
    for (const BackdropShape& shape : kBackdrops) {
        const std::string name = std::string("Backdrop_") + shape.name;
        auto context = engine::OffscreenContext::Create({shape.width, shape.height}, log, kSamples);
        auto renderer = context != nullptr ? engine::GlesRenderer::Create(log) : nullptr;
        if (renderer == nullptr) {
            std::cerr << "trickpictures: no offscreen context for " << name << "\n";
            ++failures;
            continue;
        }
        player.SetScreen(shape.width, shape.height, 220.0f);
        Trickfield::TrickKeyPoses::Apply(pose, ring);
        player.StepSeconds(1.0);
        Trickfield::TrickKeyPoses::Apply(pose, ring);
        player.Steps(1);
        camera.Snap();
        player.Steps(2);
        engine::DrawList world = frames.drawList();
        world.canvases.clear();
        world.ui.clear();
        renderer->Submit(world);
        if (!context->ReadPixels(frame) ||
            !engine::WritePng(assets / "UI" / (name + ".png"), frame, log)) {
            std::cerr << "trickpictures: could not draw or write " << name << "\n";
            ++failures;
            continue;
        }
        std::cout << "drew " << name << "\n";
    }
    return failures;
}

}  // namespace

int main(int argc, char** argv) {
    engine::Log log;
    auto context = engine::OffscreenContext::Create({kSize, kSize}, log, kSamples);
    if (context == nullptr) {
        std::cerr << "trickpictures: no offscreen GLES 3 context on this machine\n";
        return 1;
    }
    const ScratchFolder data;
    engine::EngineConfig config;
    config.dataFolder = data.path();
    config.echoLog = false;
    config.seed = 1;
    auto platformOwned = std::make_unique<engine::HeadlessPlatform>();
    engine::HeadlessPlatform& platform = *platformOwned;
    engine::Engine engine(config, std::move(platformOwned));
    const std::filesystem::path assets =
        argc > 1 ? std::filesystem::path(argv[1]) : engine.resources().AssetsFolder();

    auto renderer = engine::GlesRenderer::Create(engine.log());
    if (renderer == nullptr) {
        std::cerr << "trickpictures: the renderer could not be made\n";
        return 1;
    }
    auto framesOwned = std::make_unique<engine::FrameRenderer>(engine, nullptr);
    const engine::FrameRenderer& frames = *framesOwned;
    engine.AddFramePasses(std::move(framesOwned));

    engine::PlayerDriver player(engine, platform);
    player.SetScreen(kSize, kSize, 440.0f);
    Trickfield::RegisterGameScenes(engine.sceneLoader());
    engine.sceneLoader().BuildNow(engine.scene(), Trickfield::kMainSceneName);
    player.Steps(2);

    auto* screen = engine.scene().FindObjectOfType<Trickfield::GamePlayScreen>(true);
    auto* camera = engine.scene().FindObjectOfType<Trickfield::RingCamera>(true);
    const auto poseText = engine.resources().LoadText("World/KeyPoses");
    if (screen == nullptr || camera == nullptr || poseText == nullptr) {
        std::cerr << "trickpictures: the main scene has no ring, or there are no key poses\n";
        return 1;
    }
    std::vector<std::string> problems;
    const auto poses = Trickfield::TrickKeyPoses::Read(poseText->text, problems);
    for (const std::string& problem : problems) {
        std::cerr << "trickpictures: " << problem << "\n";
    }
    FrameClose(camera->settings);
    // The ring is seen from the gameplay screen; the screen change's sparkle dies down first.
    Trickfield::ScreenFactory::Instance()->Activate<Trickfield::GamePlayScreen>();
    player.StepSeconds(2.0);

    Trickfield::RingPieces ring;
    ring.rider = screen->playerTransform;
    ring.saddle = screen->characterSupport;
    ring.groundSpot = screen->playerPostionref;
    ring.riderAnimator = screen->playerTransform->gameObject().GetComponent<engine::Animator>();
    ring.horseAnimator = screen->drovantransform->gameObject().GetComponent<engine::Animator>();
    ring.riderParameters = screen->playerAnimationController;
    ring.horseParameters = screen->drovanAnimationController;
    ring.horse = screen->drovantransform;
    ring.hoop = screen->flamingHoopTransform;
    ring.hoopTrack =
        screen->flamingHoopTransform->gameObject().GetComponent<Trickfield::HoopOnTrack>();

    int failures = problems.empty() ? 0 : 1;
    engine::FramePixels frame;
    for (const Trickfield::Trick& trick :
         Trickfield::GameManager::GetInstance()->availableTricks.trick) {
        const std::string name(Trickfield::ToString(trick.trickType));
        const auto pose = poses.find(trick.trickType);
        if (pose == poses.end() || !Trickfield::TrickKeyPoses::Apply(pose->second, ring)) {
            std::cerr << "trickpictures: no usable key pose for " << name << "\n";
            ++failures;
            continue;
        }
        // A second in the pose lets the hoop's fire catch; the pose is then taken again.
        player.StepSeconds(1.0);
        Trickfield::TrickKeyPoses::Apply(pose->second, ring);
        player.Steps(1);
        camera->Snap();
        player.Steps(2);
        // The world alone: the gameplay's buttons and meters have no place in a thumbnail.
        engine::DrawList world = frames.drawList();
        world.canvases.clear();
        world.ui.clear();
        renderer->Submit(world);
        if (!context->ReadPixels(frame) ||
            !engine::WritePng(assets / "Thumbnails" / (name + ".png"), frame, log) ||
            !engine::WritePng(assets / "ThumbnailsDisabled" / (name + ".png"), Greyed(frame),
                              log)) {
            std::cerr << "trickpictures: could not draw or write " << name << "\n";
            ++failures;
            continue;
        }
        std::cout << "drew " << name << "\n";
    }
    const auto backdropPose = poses.find(kBackdropTrick);
    if (backdropPose == poses.end()) {
        std::cerr << "trickpictures: no key pose for the backdrops\n";
        ++failures;
    } else {
        failures += DrawBackdrops(player, frames, *camera, ring, *screen->axis,
                                  backdropPose->second, assets, log);
    }
    return failures == 0 ? 0 : 1;
}
