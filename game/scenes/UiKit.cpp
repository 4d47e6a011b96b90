#include "game/scenes/UiKit.h"

#include "engine/resources/Sprite.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "game/ui/panel/BindButtonToPanel.h"

namespace Trickfield::UiKit {

std::shared_ptr<engine::Sprite> UiSprite(const char* name) {
    auto sprite = std::make_shared<engine::Sprite>();
    sprite->name = name;
    sprite->path = std::string("UI/") + name;
    return sprite;
}

engine::SceneObject& Stretch(engine::SceneObject& parent, std::string name) {
    engine::SceneObject& object =
        parent.scene().CreateUIObject(std::move(name), &parent.transform());
    engine::RectTransform& rect = *object.rectTransform();
    rect.anchorMin = {0.0f, 0.0f};
    rect.anchorMax = {1.0f, 1.0f};
    rect.sizeDelta = {0.0f, 0.0f};
    return object;
}

engine::SceneObject& TopStrip(engine::SceneObject& parent, std::string name) {
    engine::SceneObject& object =
        parent.scene().CreateUIObject(std::move(name), &parent.transform());
    engine::RectTransform& rect = *object.rectTransform();
    rect.anchorMin = {0.0f, 1.0f};
    rect.anchorMax = {1.0f, 1.0f};
    rect.pivot = {0.5f, 1.0f};
    rect.sizeDelta = {0.0f, 0.0f};
    return object;
}

engine::Image& Backdrop(engine::SceneObject& object, float alpha) {
    engine::Image& image = object.AddComponent<engine::Image>();
    image.color = {0.0f, 0.0f, 0.0f, alpha};
    image.raycastTarget = true;
    return image;
}

engine::SceneObject& Box(engine::SceneObject& parent, std::string name, glm::vec2 anchor,
                         glm::vec2 size) {
    engine::SceneObject& object =
        parent.scene().CreateUIObject(std::move(name), &parent.transform());
    engine::RectTransform& rect = *object.rectTransform();
    rect.anchorMin = anchor;
    rect.anchorMax = anchor;
    rect.sizeDelta = size;
    return object;
}

engine::TextLabel& Label(engine::SceneObject& parent, std::string name, std::string_view text,
                         glm::vec2 anchor, glm::vec2 size) {
    engine::TextLabel& label =
        Box(parent, std::move(name), anchor, size).AddComponent<engine::TextLabel>();
    label.SetText(std::string(text));
    return label;
}

engine::Image& Picture(engine::SceneObject& parent, std::string name, glm::vec2 anchor,
                       glm::vec2 size) {
    return Box(parent, std::move(name), anchor, size).AddComponent<engine::Image>();
}

engine::Button& Button(engine::SceneObject& parent, std::string name, std::string_view caption,
                       PanelBase* panel, glm::vec2 anchor, glm::vec2 size) {
    engine::SceneObject& object = Box(parent, std::move(name), anchor, size);
    object.AddComponent<engine::Image>();
    engine::Button& button = object.AddComponent<engine::Button>();
    if (!caption.empty()) {
        Label(object, "Text", caption, {0.5f, 0.5f}, size);
    }
    if (panel != nullptr) {
        BindButtonToPanel(button, *panel);
    }
    return button;
}

}  // namespace Trickfield::UiKit
