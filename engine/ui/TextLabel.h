#pragma once

#include <string>
#include <utility>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Color.h"
#include "engine/scene/Component.h"
#include "engine/ui/RichText.h"
#include "engine/ui/UIRect.h"

namespace engine {

// A line or block of text on a canvas. The text may carry rich-text markup (see RichText): link
// tags mark clickable runs, and each drawn character has its own colour.
//
// Layout is a fixed-pitch model: every character is `fontSize` * 0.5 wide, lines are
// `fontSize` * 1.2 apart, text starts at the rectangle's top-left corner and wraps at spaces
// (a word longer than a line is broken where the line ends); "\n" starts a new line.
class TextLabel : public Component {
public:
    static constexpr float kAdvancePerFontSize = 0.5f;
    static constexpr float kLineHeightPerFontSize = 1.2f;

    const std::string& text() const { return text_; }
    void SetText(std::string text) {
        text_ = std::move(text);
        ++textVersion_;
    }

    Color color = Color::White();
    float fontSize = 36.0f;

    // The drawn characters and links of the text, markup removed.
    const RichText& richText() const;
    int characterCount() const { return static_cast<int>(richText().characters.size()); }
    const std::vector<TextLink>& links() const { return richText().links; }
    // Whitespace takes room but draws nothing.
    bool IsCharacterVisible(int index) const;

    // The colour of each drawn character (the vertex colours of the label's mesh). Set back to
    // `color` for every character whenever the text or `color` changes.
    std::vector<Color>& characterColors();

    // Where each character sits inside the label's rectangle, from its lower-left corner.
    const std::vector<UIRect>& characterBoxes() const;

    // The layout at a given width, for sizing a label to its text: the number of lines, the
    // line a character falls on (0 is the top line), and the height all lines take.
    int LineCount(float width) const;
    int LineOfCharacter(int index, float width) const;
    float PreferredHeight(float width) const {
        return static_cast<float>(LineCount(width)) * fontSize * kLineHeightPerFontSize;
    }

    // The label's rectangle on the current screen.
    UIRect ScreenRect() const;
    // Whether a screen point shows a part of the label (inside any scroll view it sits in).
    bool ContainsScreenPoint(const glm::vec2& point) const;
    // The index of the link whose characters lie under the screen point, or -1.
    int FindIntersectingLink(const glm::vec2& point) const;

private:
    void Refresh() const;
    glm::vec2 ScreenSize() const;

    std::string text_;
    unsigned textVersion_ = 0;

    // Derived from the text (and, for the boxes, the size and font size), rebuilt on demand.
    mutable unsigned parsedVersion_ = ~0u;
    mutable RichText rich_;
    mutable std::vector<UIRect> boxes_;
    mutable glm::vec2 boxesSize_{-1.0f};
    mutable float boxesFontSize_ = -1.0f;
    mutable unsigned boxesVersion_ = ~0u;

    std::vector<Color> characterColors_;
    unsigned colorsVersion_ = ~0u;
    Color colorsBase_;
};

}  // namespace engine
