#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include <glm/vec2.hpp>
#include <nlohmann/json.hpp>

#include "engine/core/Event.h"
#include "game/core/AllEnums.h"

namespace engine {
class AudioOutput;
class Button;
class Engine;
class FrameRenderer;
class WebPlatform;
}  // namespace engine

namespace Trickfield {
class PanelBase;
}  // namespace Trickfield

// A look inside the running page for tests and for whoever debugs it in the browser's console
// (as `hoofstride.state()` and friends): what the game shows and waits for, and a numbered list
// of what happened, one line per event as the simulator writes them ("state PractisingTrick",
// "screen HomeScreen shown", "input swipeUp", "text ... \"Swipe up to start\"", "log ...").
class PageProbe {
public:
    // The list keeps this many of the latest lines.
    static constexpr std::size_t kKeptEvents = 4000;

    // `rendererName` says which backend draws the frames.
    PageProbe(engine::Engine& engine, engine::WebPlatform& platform,
              const engine::FrameRenderer& renderer, std::string rendererName);
    ~PageProbe();
    PageProbe(const PageProbe&) = delete;
    PageProbe& operator=(const PageProbe&) = delete;

    // Notes what changed in the frame just run.
    void Poll();

    // JSON: the game's state now.
    std::string State() const;
    // JSON {"next": N, "events": [...]}: the lines numbered `since` and later that are still
    // kept; ask with "next" to get only newer ones.
    std::string Events(std::size_t since) const;
    // JSON: the first object of that name (active ones first): whether it is active, the text
    // of its label, and where the layout placed it on the screen.
    std::string Find(std::string_view name) const;
    // JSON: where a finger taps to press a button, as the simulator picks it (the first clickable
    // button on or below an active object of that name, else one whose label shows that text):
    // {"path", "point": [x, y]} in screen pixels from the bottom-left corner, or {"problem"}
    // when no finger can reach it (none such, covered, off screen, clipped out of its list);
    // a button in a list adds {"list": {"point", "by"}}: where to drag the list from, and how far
    // up, to bring the button into view.
    std::string Aim(std::string_view name);

    void Say(std::string text);

    // The sound output to describe in State(); null when there is none (any more).
    void ListenTo(const engine::AudioOutput* output) { sound_ = output; }

private:
    nlohmann::json ListTowards(const engine::Button& button, glm::vec2 screen);
    nlohmann::json Controls() const;
    void PollPanels();
    void PollPanel(Trickfield::PanelBase& panel, const char* kind);

    engine::Engine& engine_;
    engine::WebPlatform& platform_;
    const engine::FrameRenderer& renderer_;
    const engine::AudioOutput* sound_ = nullptr;
    std::string rendererName_;
    engine::EventToken logToken_ = 0;
    std::deque<std::string> events_;
    std::size_t firstKept_ = 0;
    std::optional<Trickfield::GameState> state_;
    std::optional<Trickfield::InputAction> expected_;
    struct PanelSeen {
        std::string className;
        bool shown = false;
    };
    std::map<const void*, PanelSeen> panels_;
    std::map<const void*, std::string> texts_;
};
