#pragma once

#include <memory>
#include <string>
#include <string_view>

#include <glm/vec2.hpp>

namespace engine {
struct Sprite;
class Button;
class Image;
class SceneObject;
class TextLabel;
}  // namespace engine

namespace Trickfield {

class PanelBase;

// Small helpers the scene builders share to lay out UI objects. Every object gets a rect
// transform; sizes are in reference pixels of a 1080 x 1920 portrait screen.
namespace UiKit {

// A named stand-in for a piece of interface artwork ("UI/<name>"); screens swap these to change
// how a row, slot or card looks, and drawing finds the picture by its path.
std::shared_ptr<engine::Sprite> UiSprite(const char* name);

// A rectangle that fills its parent.
engine::SceneObject& Stretch(engine::SceneObject& parent, std::string name);
// A rectangle as wide as its parent, hanging from its top edge, with no height of its own yet:
// the content of a vertical scroll view, grown by its layout group.
engine::SceneObject& TopStrip(engine::SceneObject& parent, std::string name);
// A full-screen dimmed backdrop that stops every touch meant for what lies beneath.
engine::Image& Backdrop(engine::SceneObject& object, float alpha = 0.6f);
// A rectangle of the given size, centred on a point of the parent (anchor 0..1 on each axis).
engine::SceneObject& Box(engine::SceneObject& parent, std::string name, glm::vec2 anchor,
                         glm::vec2 size);
engine::TextLabel& Label(engine::SceneObject& parent, std::string name, std::string_view text,
                         glm::vec2 anchor = {0.5f, 0.5f}, glm::vec2 size = {800.0f, 120.0f});
engine::Image& Picture(engine::SceneObject& parent, std::string name,
                       glm::vec2 anchor = {0.5f, 0.5f}, glm::vec2 size = {200.0f, 200.0f});
// A button with a caption label on a child object named "Text"; with a panel, its clicks go to
// the panel's click handler.
engine::Button& Button(engine::SceneObject& parent, std::string name, std::string_view caption,
                       PanelBase* panel, glm::vec2 anchor = {0.5f, 0.5f},
                       glm::vec2 size = {500.0f, 140.0f});

}  // namespace UiKit

}  // namespace Trickfield
