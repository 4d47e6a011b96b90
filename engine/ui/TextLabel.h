#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Color.h"
#include "engine/scene/Component.h"
#include "engine/text/Font.h"
#include "engine/text/TextAlignment.h"
#include "engine/text/TextLayout.h"
#include "engine/ui/RichText.h"
#include "engine/ui/UIRect.h"

namespace engine {

// A line or block of text on a canvas. The text may carry rich-text markup (see RichText): link
// tags mark clickable runs, and each drawn character has its own colour.
//
// The label lays its text out with the engine's current font (FontService; the fixed-pitch one
// unless the run switched to the TrueType font) in its own units: its rectangle's size and
// `fontSize`, whatever screen it ends up on. Lines wrap at spaces (a word longer than a line is
// broken where the line ends), "\n" starts a new line, and the lines are aligned in the
// rectangle (top-left unless told otherwise); see TextLayout. The layout is kept until the
// text, the rectangle's size, the font size, the alignment or the font change, so a steady
// frame lays out nothing.
//
// For drawing: glyphs() are the quads of the drawn characters in the label's units from its
// lower-left corner, with their UVs in font().atlas(); each one's colour is
// characterColors()[glyph.character].
class TextLabel : public Component {
public:
    const std::string& text() const { return text_; }
    // Setting the text it already shows changes nothing (and lays nothing out again).
    void SetText(std::string text) {
        if (text == text_) {
            return;
        }
        text_ = std::move(text);
        ++textVersion_;
    }

    Color color = Color::White();
    float fontSize = 36.0f;
    HorizontalAlignment horizontalAlignment = HorizontalAlignment::Left;
    VerticalAlignment verticalAlignment = VerticalAlignment::Top;

    // The drawn characters and links of the text, markup removed.
    const RichText& richText() const;
    int characterCount() const { return static_cast<int>(richText().characters.size()); }
    const std::vector<TextLink>& links() const { return richText().links; }
    // Whitespace takes room but draws nothing.
    bool IsCharacterVisible(int index) const;

    // The colour of each drawn character (the vertex colours of the label's mesh). Set back to
    // `color` for every character whenever the text or `color` changes.
    std::vector<Color>& characterColors();
    const std::vector<Color>& characterColors() const;

    // The font the label lays out and draws with, and the distance between its lines.
    const Font& font() const;
    float LineHeight() const;

    // The text laid out in the label's rectangle.
    const TextLayout& layout() const;
    std::span<const TextLayout::Glyph> glyphs() const { return layout().glyphs(); }
    // The room each character takes inside the label's rectangle, from its lower-left corner;
    // what link hit testing looks at.
    const std::vector<UIRect>& characterBoxes() const;

    // The layout at a given width, for sizing a label to its text: the number of lines, the
    // line a character falls on (0 is the top line), and the height all lines take.
    int LineCount(float width) const;
    int LineOfCharacter(int index, float width) const;
    float PreferredHeight(float width) const;

    // The label's rectangle on the current screen.
    UIRect ScreenRect() const;
    // Whether a screen point shows a part of the label (inside any scroll view it sits in).
    bool ContainsScreenPoint(const glm::vec2& point) const;
    // The index of the link whose characters lie under the screen point, or -1.
    int FindIntersectingLink(const glm::vec2& point) const;

private:
    // What a layout was made from; a layout is made again when any of it changes. Sizes are
    // compared bit for bit, so a size that is no number does not lay out on every call.
    struct LayoutKey {
        unsigned text = ~0u;
        unsigned font = 0;
        std::array<std::uint32_t, 3> sizes{};  // width, height, font size
        HorizontalAlignment horizontal = HorizontalAlignment::Left;
        VerticalAlignment vertical = VerticalAlignment::Top;

        bool operator==(const LayoutKey&) const = default;
    };

    LayoutKey KeyFor(glm::vec2 size, HorizontalAlignment horizontal,
                     VerticalAlignment vertical) const;
    const TextLayout& MeasuredAt(float width) const;
    void Refresh() const;
    void RefreshColors() const;
    glm::vec2 ScreenSize() const;
    glm::vec2 PixelsPerUnit() const;
    // The rectangle's size in the label's own units.
    glm::vec2 LocalSize() const;

    std::string text_;
    unsigned textVersion_ = 0;

    // Derived from the text, rebuilt on demand.
    mutable unsigned parsedVersion_ = ~0u;
    mutable RichText rich_;

    // The layout in the label's rectangle, and one at a width asked for by LineCount and
    // friends.
    mutable TextLayout layout_;
    mutable LayoutKey layoutKey_;
    mutable std::vector<UIRect> boxes_;
    mutable TextLayout measured_;
    mutable LayoutKey measuredKey_;

    mutable std::vector<Color> characterColors_;
    mutable unsigned colorsVersion_ = ~0u;
    mutable Color colorsBase_;
};

}  // namespace engine
