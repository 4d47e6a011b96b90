#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class Log;
class Scene;

// Progress of an asynchronous scene load. Loading stops at 0.9 until `allowSceneActivation` is
// set; the scene is then switched at the end of a frame and `isDone` becomes true.
struct AsyncOperation {
    float progress = 0.0f;
    bool allowSceneActivation = true;
    bool isDone = false;
};

// Scenes by name: each is a builder that fills the scene with its objects.
class SceneLoader {
public:
    using Builder = std::function<void(Scene&)>;

    explicit SceneLoader(Log& log) : log_(log) {}

    void Register(std::string name, Builder builder);
    bool Has(std::string_view name) const;

    // Replaces the scene's content at the end of this frame.
    void LoadScene(std::string_view name);
    // Starts loading; returns null (and logs an error) for an unknown name, and while another
    // load has not finished: that one goes on, and this one is refused.
    std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name);

    // Builds a registered scene now, inside a load batch (used for the first scene).
    void BuildNow(Scene& scene, std::string_view name);

    // End of frame: moves a pending load on, switching the scene when it may.
    void Advance(Scene& scene);

private:
    Log& log_;
    std::map<std::string, Builder, std::less<>> builders_;
    std::string pendingName_;
    std::shared_ptr<AsyncOperation> pending_;
};

}  // namespace engine
