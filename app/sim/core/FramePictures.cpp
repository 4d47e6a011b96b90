/*
 * Draws the frames of a running engine into an offscreen context and saves them as PNGs. The
 * context lasts as long as the object, while Attach and Detach bracket each engine: Attach makes a
 * renderer and gives the engine a FrameRenderer, whose draw list Draw later submits. FrameDrawn
 * counts frames and saves the ones a recording wants; Screenshot draws on demand.
 */
#include "app/sim/core/FramePictures.h"

#include <cstdio>
#include <system_error>
#include <utility>

#include "engine/core/Log.h"
#include "engine/platform/egl/OffscreenContext.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/gles/GlesRenderer.h"
#include "engine/runtime/Engine.h"

namespace sim {

namespace {
// Four samples a pixel: thin outlines and text edges do not crawl in recordings.
constexpr int kSamples = 4;
}  // namespace

std::unique_ptr<FramePictures> FramePictures::Create(glm::ivec2 screen, engine::Log& log,
                                                     std::string& error) {
    auto context = engine::OffscreenContext::Create(screen, log, kSamples);
    if (context == nullptr) {
        error = "no offscreen GLES 3 context could be made on this machine (see the log above)";
        return nullptr;
    }
    // The constructor is private, so make_unique could not call it.
    return std::unique_ptr<FramePictures>(new FramePictures(std::move(context)));
}

FramePictures::FramePictures(std::unique_ptr<engine::OffscreenContext> context)
    : context_(std::move(context)) {}

FramePictures::~FramePictures() {
    // The renderer frees its textures and buffers in the context, so it goes first.
    renderer_.reset();
}

bool FramePictures::Attach(engine::Engine& engine, std::string& error) {
    // The renderer makes its GL objects in the current context, so this comes first.
    context_->MakeCurrent();
    renderer_ = engine::GlesRenderer::Create(engine.log());
    if (renderer_ == nullptr) {
        error = "the renderer could not be made (see the log)";
        return false;
    }
    auto frames = std::make_unique<engine::FrameRenderer>(engine, nullptr);
    // The engine takes ownership on the next line, so this plain pointer is valid only while the
    // engine lives; Detach must clear it before then.
    frames_ = frames.get();
    engine.AddFramePasses(std::move(frames));
    return true;
}

void FramePictures::Detach() {
    renderer_.reset();
    frames_ = nullptr;
}

// Does nothing before Attach or after Detach.
void FramePictures::Draw() {
    if (renderer_ != nullptr && frames_ != nullptr) {
        renderer_->Submit(frames_->drawList());
    }
}

std::optional<std::string> FramePictures::Screenshot(const std::filesystem::path& file) {
    // A folder that cannot be made is not reported here; saving into it then fails and gives the
    // reason.
    std::error_code ignored;
    if (file.has_parent_path()) {
        std::filesystem::create_directories(file.parent_path(), ignored);
    }
    Draw();
    if (!context_->SavePng(file)) {
        return "could not write " + file.string();
    }
    return std::nullopt;
}

bool FramePictures::StartRecording(const std::filesystem::path& folder, int everyFrames,
                                   std::string& error) {
    std::error_code failed;
    std::filesystem::create_directories(folder, failed);
    if (failed) {
        error = "cannot make the recording folder " + folder.string() + ": " + failed.message();
        return false;
    }
    recording_ = folder;
    // Zero or a negative value becomes 1, which also keeps the remainder in FrameDrawn from
    // dividing by zero.
    everyFrames_ = everyFrames > 0 ? everyFrames : 1;
    return true;
}

void FramePictures::FrameDrawn() {
    ++frameCount_;
    // Frames are counted even when nothing is recorded. With everyFrames_ at 3, frames 1, 4 and 7
    // are saved; a recording begun after frame 5 starts with frame 7.
    if (!recording_ || (frameCount_ - 1) % everyFrames_ != 0) {
        return;
    }
    Draw();
    char name[32];
    std::snprintf(name, sizeof name, "frame_%06lld.png", written_ + 1);
    // The number advances only after a successful save, so a failed one leaves no gap in the
    // sequence.
    if (context_->SavePng(*recording_ / name)) {
        ++written_;
    }
}

}  // namespace sim
