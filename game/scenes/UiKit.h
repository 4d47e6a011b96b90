#pragma once

#include <memory>
#include <string>
#include <string_view>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "game/ui/panel/ButtonHandler.h"

namespace engine {
struct Sprite;
class Button;
class Image;
class SceneObject;
class Slider;
class TextLabel;
}  // namespace engine

namespace Trickfield {

// Small helpers the scene builders share to lay out UI objects in the theme's look (see
// UiTheme). Every object gets a rect transform; sizes are in reference pixels of a 1080 x 1920
// portrait screen. `role` names a text or box style of the theme.
namespace UiKit {

// The rounded corners of the row, card and frame artwork, in picture pixels.
inline constexpr glm::vec4 kArtworkCorners{40.0f, 40.0f, 40.0f, 40.0f};

// A piece of interface artwork ("UI/<name>"), a picture in the assets; screens swap these to
// change how a row, slot or card looks. Its nine-slice border keeps rounded corners sharp.
std::shared_ptr<engine::Sprite> UiSprite(engine::SceneObject& anywhere, const char* name);

// A rectangle that fills its parent.
engine::SceneObject& Stretch(engine::SceneObject& parent, std::string name);
// A panel's root: it fills its canvas, and its content keeps to the screen's safe area (clear of
// a notch and the home bar) while its backgrounds and shades reach every edge.
engine::SceneObject& PanelRoot(engine::SceneObject& canvas, std::string name);
// A rectangle as wide as its parent, hanging from its top edge, with no height of its own yet:
// the content of a vertical scroll view, grown by its layout group.
engine::SceneObject& TopStrip(engine::SceneObject& parent, std::string name);
// A rectangle of the given size, centred on a point of the parent (anchor 0..1 on each axis).
engine::SceneObject& Box(engine::SceneObject& parent, std::string name, glm::vec2 anchor,
                         glm::vec2 size);
// A text, centred in its box unless the caller aligns it otherwise.
engine::TextLabel& Label(engine::SceneObject& parent, std::string name, std::string_view text,
                         glm::vec2 anchor = {0.5f, 0.5f}, glm::vec2 size = {800.0f, 120.0f},
                         std::string_view role = "body");
engine::Image& Picture(engine::SceneObject& parent, std::string name,
                       glm::vec2 anchor = {0.5f, 0.5f}, glm::vec2 size = {200.0f, 200.0f});
// A rounded plain-colour box in a box style of the theme.
engine::Image& Panel(engine::SceneObject& parent, std::string name, glm::vec2 anchor,
                     glm::vec2 size, std::string_view role = "panel");
// Gives an image a box style of the theme.
void Style(engine::Image& image, std::string_view role);
// A full-screen shade that also stops touches from reaching what lies beneath; it covers the
// whole screen, and what is put on it keeps to the safe area.
engine::Image& Backdrop(engine::SceneObject& parent, std::string name,
                        std::string_view color = "overlay");
// A button with a caption label on a child object named "Text"; a click runs `onClick` (after
// its panel's click sound), e.g. {screen, &HomeScreen::OnSettingsButton}.
engine::Button& Button(engine::SceneObject& parent, std::string name, std::string_view caption,
                       const ButtonHandler& onClick, glm::vec2 anchor = {0.5f, 0.5f},
                       glm::vec2 size = {520.0f, 150.0f}, std::string_view role = "button");
// A bar showing a slider's value: a track, a fill, and a handle when the player drags it.
engine::Slider& Bar(engine::SceneObject& parent, std::string name, glm::vec2 anchor, glm::vec2 size,
                    bool withHandle = false);
// A white icon of the interface artwork ("UI/<picture>"), tinted in a colour of the theme.
engine::Image& Icon(engine::SceneObject& parent, std::string name, const char* picture,
                    glm::vec2 anchor, float side, std::string_view color = "light");
// Puts an icon (a child named "Icon") before a button's caption, which moves over beside it.
engine::Image& LeadWithIcon(engine::Button& button, const char* picture,
                            std::string_view color = "light");
// Aligns a label's text to the left (of its box) instead of the centre.
void AlignLeft(engine::TextLabel& label);

}  // namespace UiKit

}  // namespace Trickfield
