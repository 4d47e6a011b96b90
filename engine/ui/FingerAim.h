#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

namespace engine {

class Button;
class Engine;
class ScrollView;

// Where a player's finger would go to tap a button or drag a scroll view, as the player sees the
// screen now: in the middle of the part of it that is drawn, on screen and inside every scroll
// view around it, and only when a touch there would reach it (see PointerDispatch). Shared by
// everything that plays the game with a finger of its own: the headless driver and the desktop
// window's scripts.
class FingerAim {
public:
    // Where to put the finger, or (with no point) why no finger can: covered, off screen,
    // clipped out of its list, not drawn.
    struct Aim {
        std::optional<glm::vec2> point;
        std::string problem;
    };

    // The scene may have changed since the last frame was drawn (tests set things up between
    // frames), so both bring the layout up to date on a screen of `screen` pixels first.
    static Aim AtButton(Engine& engine, glm::vec2 screen, const Button& button);
    // Each button's aim, in order, from one bringing up to date of the layout.
    static std::vector<Aim> AtButtons(Engine& engine, glm::vec2 screen,
                                      std::span<const Button* const> buttons);
    static Aim AtScrollView(Engine& engine, glm::vec2 screen, const ScrollView& view);

private:
    // On the layout as it stands.
    static Aim AtLaidOutButton(Engine& engine, glm::vec2 screen, const Button& button);
};

}  // namespace engine
