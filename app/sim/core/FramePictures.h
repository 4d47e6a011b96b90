#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include <glm/ext/vector_int2.hpp>

namespace engine {
class Engine;
class FrameRenderer;
class GlesRenderer;
class Log;
class OffscreenContext;
}  // namespace engine

namespace sim {

// The simulator's eyes when asked for pictures: an offscreen GLES 3 context of the simulated
// screen's size, kept across restarts, and a renderer for each run of the game. Every frame is
// laid out and extracted as usual, but software GL is slow, so a frame is drawn only when it is
// wanted: for a screenshot, or every few frames when recording numbered PNGs.
class FramePictures {
public:
    // Null, with the reason in `error`, when this machine cannot give an offscreen context.
    static std::unique_ptr<FramePictures> Create(glm::ivec2 screen, engine::Log& log,
                                                 std::string& error);
    ~FramePictures();
    FramePictures(const FramePictures&) = delete;
    FramePictures& operator=(const FramePictures&) = delete;

    // Gives this engine its frame renderer, whose draw lists the pictures are drawn from.
    bool Attach(engine::Engine& engine, std::string& error);
    // Lets go of the engine's renderer before the engine ends.
    void Detach();

    // Writes what the last frame showed; the reason when it could not.
    std::optional<std::string> Screenshot(const std::filesystem::path& file);

    // Records every `everyFrames`-th frame into `folder` (created), as frame_000001.png on.
    bool StartRecording(const std::filesystem::path& folder, int everyFrames, std::string& error);
    // Called after each frame.
    void FrameDrawn();
    long long framesWritten() const { return written_; }

private:
    explicit FramePictures(std::unique_ptr<engine::OffscreenContext> context);
    // Draws the last frame's list into the context.
    void Draw();

    std::unique_ptr<engine::OffscreenContext> context_;
    std::unique_ptr<engine::GlesRenderer> renderer_;
    const engine::FrameRenderer* frames_ = nullptr;
    std::optional<std::filesystem::path> recording_;
    int everyFrames_ = 1;
    long long frameCount_ = 0;
    long long written_ = 0;
};

}  // namespace sim
