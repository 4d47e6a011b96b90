/*
 * Turns a label's marked-up text into parsed characters, per-character colours and laid-out boxes,
 * each built on first use and kept until what it was made from changes. The text's version number
 * drives all of it: parsing compares it directly, while colours and layouts pair it with the other
 * inputs they depend on. Layout happens in the label's own units, so screen pixels are divided by
 * the label's scale on the way in. Link hit testing sits on top, mapping a screen point into those
 * units and searching the character boxes.
 */
#include "engine/ui/TextLabel.h"

#include <algorithm>
#include <cstdint>

#include "engine/core/Bits.h"
#include "engine/input/Input.h"
#include "engine/scene/SceneObject.h"
#include "engine/services/Services.h"
#include "engine/text/FontService.h"
#include "engine/text/Whitespace.h"

namespace engine {

const RichText& TextLabel::richText() const {
    Refresh();
    return rich_;
}

void TextLabel::Refresh() const {
    // The parsed version starts at ~0u and the text version at 0, so the first call parses even a
    // label whose text was never set.
    if (parsedVersion_ != textVersion_) {
        rich_ = RichText::Parse(text_);
        parsedVersion_ = textVersion_;
    }
}

// An index below zero or past the end counts as not visible.
bool TextLabel::IsCharacterVisible(int index) const {
    const std::u32string& characters = richText().characters;
    return index >= 0 && index < static_cast<int>(characters.size()) &&
           !IsWhitespace(characters[static_cast<std::size_t>(index)]);
}

void TextLabel::RefreshColors() const {
    // `color` is a plain field with no setter to bump a version, so the value last filled in is
    // compared instead. A refill overwrites any colours set on single characters.
    if (colorsVersion_ != textVersion_ || !(colorsBase_ == color)) {
        characterColors_.assign(richText().characters.size(), color);
        colorsVersion_ = textVersion_;
        colorsBase_ = color;
    }
}

std::vector<Color>& TextLabel::characterColors() {
    RefreshColors();
    return characterColors_;
}

const std::vector<Color>& TextLabel::characterColors() const {
    RefreshColors();
    return characterColors_;
}

const Font& TextLabel::font() const {
    return services().Service<FontService>().current();
}

float TextLabel::LineHeight() const {
    return font().LineHeight(TextLayout::UsableFontSize(fontSize));
}

TextLabel::LayoutKey TextLabel::KeyFor(glm::vec2 size, HorizontalAlignment horizontal,
                                       VerticalAlignment vertical) const {
    return LayoutKey{textVersion_,
                     services().Service<FontService>().version(),
                     {FloatBits(size.x), FloatBits(size.y), FloatBits(fontSize)},
                     horizontal,
                     vertical};
}

const TextLayout& TextLabel::layout() const {
    const glm::vec2 size = LocalSize();
    const LayoutKey key = KeyFor(size, horizontalAlignment, verticalAlignment);
    // Boxes are rebuilt only together with the layout, so the two share one key.
    if (!(layoutKey_ == key)) {
        layout_.Build(richText().characters, font(), fontSize, size, horizontalAlignment,
                      verticalAlignment);
        const std::span<const TextLayout::Character> characters = layout_.characters();
        boxes_.resize(characters.size());
        for (std::size_t i = 0; i < characters.size(); ++i) {
            boxes_[i] = UIRect{characters[i].min, characters[i].max};
        }
        layoutKey_ = key;
    }
    return layout_;
}

const std::vector<UIRect>& TextLabel::characterBoxes() const {
    // Called for its side effect of bringing the boxes up to date.
    layout();
    return boxes_;
}

const TextLayout& TextLabel::MeasuredAt(float width) const {
    // Height and alignment are fixed in this key, so changing the label's alignment rebuilds
    // nothing here. Only one width is remembered: asking for 200, then 300, then 200 builds three
    // times.
    const glm::vec2 size{width, 0.0f};
    const LayoutKey key = KeyFor(size, HorizontalAlignment::Left, VerticalAlignment::Top);
    if (!(measuredKey_ == key)) {
        measured_.Build(richText().characters, font(), fontSize, size);
        measuredKey_ = key;
    }
    return measured_;
}

int TextLabel::LineCount(float width) const {
    return MeasuredAt(width).lineCount();
}

int TextLabel::LineOfCharacter(int index, float width) const {
    return MeasuredAt(width).LineOf(index);
}

float TextLabel::PreferredHeight(float width) const {
    const TextLayout& measured = MeasuredAt(width);
    return static_cast<float>(measured.lineCount()) * measured.lineHeight();
}

glm::vec2 TextLabel::ScreenSize() const {
    return {static_cast<float>(input().screenWidth()), static_cast<float>(input().screenHeight())};
}

UIRect TextLabel::ScreenRect() const {
    return UIRect::OnScreen(gameObject(), ScreenSize());
}

// Screen pixels per unit of the label. Canvases do not scale their content yet, so a canvas
// unit is a screen pixel; a canvas scaler answers here.
glm::vec2 TextLabel::PixelsPerUnit() const {
    // A label shrunk to nothing (a pop-in tween starts at scale 0) keeps a tiny scale, so its
    // size in its own units stays a number.
    return glm::max(UIRect::ScaleOf(gameObject(), ScreenSize()), glm::vec2(1e-4f));
}

glm::vec2 TextLabel::LocalSize() const {
    return ScreenRect().size() / PixelsPerUnit();
}

bool TextLabel::ContainsScreenPoint(const glm::vec2& point) const {
    return UIRect::ShowsPoint(gameObject(), ScreenSize(), point);
}

int TextLabel::FindIntersectingLink(const glm::vec2& point) const {
    if (!ContainsScreenPoint(point)) {
        return -1;
    }
    // With the rectangle's corner at (100, 50) and 2 pixels per unit, the point (160, 80) becomes
    // (30, 15).
    const glm::vec2 local = (point - ScreenRect().min) / PixelsPerUnit();
    const std::vector<UIRect>& boxes = characterBoxes();
    const std::vector<TextLink>& found = links();
    const std::u32string& characters = richText().characters;
    for (std::size_t link = 0; link < found.size(); ++link) {
        // Stops at the last box: a link of 3 characters starting at 5, with 7 boxes, checks 5 and
        // 6.
        const int end = std::min(found[link].firstCharacter + found[link].characterCount,
                                 static_cast<int>(boxes.size()));
        for (int i = found[link].firstCharacter; i < end; ++i) {
            // Spaces still count, so the gap between a link's words can be tapped; line breaks
            // never do. Where links overlap, the earliest wins.
            if (characters[static_cast<std::size_t>(i)] != U'\n' &&
                boxes[static_cast<std::size_t>(i)].Contains(local)) {
                return static_cast<int>(link);
            }
        }
    }
    return -1;
}

}  // namespace engine
