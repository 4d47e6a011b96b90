/*
 * Creates themed UI objects for the scene builders. Stretch, TopStrip and Box make a bare
 * rectangle and differ in their anchors; the other builders start from one of them, add components
 * and take colours and sizes from the scene's UiTheme. Those values are copied once at creation,
 * so an object does not follow a later change of the theme by itself.
 */
#include "game/scenes/UiKit.h"

#include "engine/resources/Resources.h"
#include "engine/resources/Sprite.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/services/Services.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextLabel.h"
#include "game/ui/theme/UiTheme.h"

namespace Trickfield::UiKit {

namespace {

const UiTheme& ThemeOf(const engine::SceneObject& object) {
    return object.scene().services().Service<UiTheme>();
}

}  // namespace

// Never returns null: a picture that fails to load is replaced by a fresh, empty sprite carrying
// the name and path, so callers can assign the result without a check.
std::shared_ptr<engine::Sprite> UiSprite(engine::SceneObject& anywhere, const char* name) {
    auto sprite = anywhere.scene().services().resources().Load<engine::Sprite>(
        std::string("UI/") + name, engine::Resources::IfMissing::Warn);
    if (sprite == nullptr) {
        // Drawing shows the missing picture as such; the name still says which it was.
        sprite = std::make_shared<engine::Sprite>();
        sprite->name = name;
        sprite->path = std::string("UI/") + name;
    }
    return sprite;
}

engine::SceneObject& Stretch(engine::SceneObject& parent, std::string name) {
    engine::SceneObject& object =
        parent.scene().CreateUIObject(std::move(name), &parent.transform());
    engine::RectTransform& rect = *object.rectTransform();
    rect.anchorMin = {0.0f, 0.0f};
    rect.anchorMax = {1.0f, 1.0f};
    // This size is added to the span between the anchors, so zero means exactly the parent's size,
    // and the object follows when the parent is resized.
    rect.sizeDelta = {0.0f, 0.0f};
    return object;
}

engine::SceneObject& TopStrip(engine::SceneObject& parent, std::string name) {
    engine::SceneObject& object =
        parent.scene().CreateUIObject(std::move(name), &parent.transform());
    engine::RectTransform& rect = *object.rectTransform();
    rect.anchorMin = {0.0f, 1.0f};
    rect.anchorMax = {1.0f, 1.0f};
    // The pivot on the top edge makes the strip grow downwards when its height is set.
    rect.pivot = {0.5f, 1.0f};
    rect.sizeDelta = {0.0f, 0.0f};
    return object;
}

engine::SceneObject& Box(engine::SceneObject& parent, std::string name, glm::vec2 anchor,
                         glm::vec2 size) {
    engine::SceneObject& object =
        parent.scene().CreateUIObject(std::move(name), &parent.transform());
    engine::RectTransform& rect = *object.rectTransform();
    // With both anchors on one point their span is zero, so sizeDelta is the full size; an anchor
    // of {0.5, 0.93} puts the box 93% of the way up the parent. LeadWithIcon relies on this when
    // it reads a button's size back.
    rect.anchorMin = anchor;
    rect.anchorMax = anchor;
    rect.sizeDelta = size;
    return object;
}

engine::TextLabel& Label(engine::SceneObject& parent, std::string name, std::string_view text,
                         glm::vec2 anchor, glm::vec2 size, std::string_view role) {
    engine::TextLabel& label =
        Box(parent, std::move(name), anchor, size).AddComponent<engine::TextLabel>();
    const UiTheme::TextStyle style = ThemeOf(parent).Text(role);
    label.fontSize = style.size;
    label.color = style.color;
    label.horizontalAlignment = engine::HorizontalAlignment::Center;
    label.verticalAlignment = engine::VerticalAlignment::Middle;
    label.SetText(std::string(text));
    return label;
}

engine::Image& Picture(engine::SceneObject& parent, std::string name, glm::vec2 anchor,
                       glm::vec2 size) {
    return Box(parent, std::move(name), anchor, size).AddComponent<engine::Image>();
}

void Style(engine::Image& image, std::string_view role) {
    const UiTheme::BoxStyle style = ThemeOf(image.gameObject()).Box(role);
    image.color = style.fill;
    image.cornerRadius = style.radius;
}

engine::Image& Panel(engine::SceneObject& parent, std::string name, glm::vec2 anchor,
                     glm::vec2 size, std::string_view role) {
    engine::Image& image = Picture(parent, std::move(name), anchor, size);
    Style(image, role);
    return image;
}

engine::SceneObject& PanelRoot(engine::SceneObject& canvas, std::string name) {
    engine::SceneObject& root = Stretch(canvas, std::move(name));
    root.rectTransform()->framesSafeArea = true;
    return root;
}

engine::Image& Backdrop(engine::SceneObject& parent, std::string name, std::string_view color) {
    engine::SceneObject& shade = Stretch(parent, std::move(name));
    shade.rectTransform()->framesSafeArea = true;
    shade.rectTransform()->ignoresSafeArea = true;
    engine::Image& image = shade.AddComponent<engine::Image>();
    image.color = ThemeOf(parent).Color(color);
    image.raycastTarget = true;
    return image;
}

engine::Button& Button(engine::SceneObject& parent, std::string name, std::string_view caption,
                       const ButtonHandler& onClick, glm::vec2 anchor, glm::vec2 size,
                       std::string_view role) {
    engine::SceneObject& object = Box(parent, std::move(name), anchor, size);
    Style(object.AddComponent<engine::Image>(), role);
    engine::Button& button = object.AddComponent<engine::Button>();
    const UiTheme& theme = ThemeOf(parent);
    button.pressedTint = theme.pressedTint();
    button.disabledTint = theme.disabledTint();
    if (!caption.empty()) {
        // The caption box is 12 narrower on each side, so a 520 wide button gives it 496. `role`
        // styles only the button's box; the caption uses the "button" text style whatever the
        // role. An empty caption creates no "Text" child, so code that looks one up must expect to
        // find none.
        Label(object, "Text", caption, {0.5f, 0.5f}, size - glm::vec2(24.0f, 0.0f), "button");
    }
    onClick.BindTo(button);
    return button;
}

engine::Slider& Bar(engine::SceneObject& parent, std::string name, glm::vec2 anchor, glm::vec2 size,
                    bool withHandle) {
    engine::SceneObject& object = Box(parent, std::move(name), anchor, size);
    engine::Slider& slider = object.AddComponent<engine::Slider>();
    // A bar without a handle only shows a value: touches pass it by.
    slider.interactable = withHandle;
    engine::Image& track = Stretch(object, "Background").AddComponent<engine::Image>();
    Style(track, "track");
    engine::Image& fill = Stretch(object, "Fill").AddComponent<engine::Image>();
    Style(fill, "fill");
    // The fill covers the whole track and is cut off horizontally, not resized, to show the value.
    fill.fillMethod = engine::Image::FillMethod::Horizontal;
    slider.fillImage = &fill;
    if (withHandle) {
        // The handle is a square 1.6 times as high as the bar: a bar 40 high gets a 64 x 64 handle
        // that sticks out 12 above and below.
        const float side = size.y * 1.6f;
        engine::Image& handle = Panel(object, "Handle", {0.0f, 0.5f}, {side, side}, "handle");
        slider.handleRect = handle.gameObject().rectTransform();
    }
    return slider;
}

engine::Image& Icon(engine::SceneObject& parent, std::string name, const char* picture,
                    glm::vec2 anchor, float side, std::string_view color) {
    engine::Image& icon = Picture(parent, std::move(name), anchor, {side, side});
    icon.sprite = UiSprite(parent, picture);
    icon.color = ThemeOf(parent).Color(color);
    return icon;
}

engine::Image& LeadWithIcon(engine::Button& button, const char* picture, std::string_view color) {
    engine::SceneObject& object = button.gameObject();
    // This is the real size only for a button with coinciding anchors, as Box makes them; a
    // stretched one would report a width of 0, which is the divisor below.
    const glm::vec2 size = object.rectTransform()->sizeDelta;
    const float side = size.y * 0.5f;
    const float margin = size.y * 0.3f;
    // On a 600 x 140 button the icon is 70 wide after a margin of 42, so its centre stands at 77 /
    // 600 = 0.128 of the width.
    engine::Image& icon =
        Icon(object, "Icon", picture, {(margin + side * 0.5f) / size.x, 0.5f}, side, color);
    if (auto* caption = object.GetComponentInChildren<engine::TextLabel>(true)) {
        // The caption takes the room right of the icon, centred in it.
        engine::RectTransform& rect = *caption->gameObject().rectTransform();
        // On the same 600 x 140 button the caption starts at 42 + 70 + 14 = 126 and leaves 21 free
        // on the right, so it is 453 wide and centred at 352.5 / 600 = 0.5875.
        const float left = margin + side + size.y * 0.1f;
        const float width = size.x - left - margin * 0.5f;
        rect.anchorMin = rect.anchorMax = {(left + width * 0.5f) / size.x, 0.5f};
        rect.sizeDelta = {width, size.y};
    }
    return icon;
}

void AlignLeft(engine::TextLabel& label) {
    label.horizontalAlignment = engine::HorizontalAlignment::Left;
}

}  // namespace Trickfield::UiKit
