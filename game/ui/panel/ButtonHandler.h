#pragma once

#include <cstddef>
#include <functional>

#include "engine/scene/Ref.h"
#include "game/ui/panel/PanelBase.h"

namespace engine {
class Button;
}  // namespace engine

namespace Trickfield {

// What a button does when clicked, handed to it by the scene builder that makes it: one handler
// of its panel, run after the panel's click sound as every button click is. The button keeps its
// name (scripts, tests and analytics find it by that); nothing compares it.
class ButtonHandler {
public:
    // No handler: the button's clicks are wired elsewhere (a popup wires its own).
    ButtonHandler() = default;
    ButtonHandler(std::nullptr_t) {}

    // Implicit, so that a builder writes {screen, &HomeScreen::OnSettingsButton}; `handler` may
    // belong to a base of the panel's class.
    template <typename Panel, typename Owner>
    ButtonHandler(Panel& panel, void (Owner::*handler)());

    // Adds the handler to the button as part of the layout: clearing the button's code-added
    // listeners leaves it in place. Does nothing without a handler.
    void BindTo(engine::Button& button) const;

private:
    std::function<void()> run_;
};

template <typename Panel, typename Owner>
ButtonHandler::ButtonHandler(Panel& panel, void (Owner::*handler)())
    : run_([target = engine::Ref<Panel>(&panel), handler] {
          if (target) {
              target->PlayClickSound();
              (target.get()->*handler)();
          }
      }) {}

}  // namespace Trickfield
