#include "engine/ui/TextLabel.h"

#include <algorithm>
#include <limits>

#include "engine/input/Input.h"
#include "engine/scene/SceneObject.h"

namespace engine {

namespace {

bool IsSpace(char32_t c) {
    return c == U' ' || c == U'\t' || c == U'\n' || c == U'\r' || c == 0x3000;
}

// How many characters fit on a line, at least one. Characters that take no room (a font size of
// zero or less, or none at all) and a line without an end fit any number; the division is never
// converted to an integer out of its range.
int CharactersPerLine(float width, float advance) {
    constexpr int kUnlimited = std::numeric_limits<int>::max();
    if (!(advance > 0.0f)) {
        return kUnlimited;
    }
    const float fit = width / advance;
    if (!(fit >= 1.0f)) {
        return 1;  // also a width that is not a number
    }
    return fit >= static_cast<float>(kUnlimited) ? kUnlimited : static_cast<int>(fit);
}

// Places characters on fixed-pitch lines inside a box of `width`, top line first. Returns the
// box of each character from the top-left corner, y pointing down.
std::vector<glm::vec2> Flow(const std::u32string& characters, float width, float advance) {
    std::vector<glm::vec2> cells(characters.size());
    const int perLine = CharactersPerLine(width, advance);
    int column = 0;
    int line = 0;
    std::size_t i = 0;
    while (i < characters.size()) {
        const char32_t c = characters[i];
        if (c == U'\n') {
            cells[i] = {static_cast<float>(column), static_cast<float>(line)};
            ++line;
            column = 0;
            ++i;
            continue;
        }
        if (IsSpace(c)) {
            cells[i] = {static_cast<float>(column), static_cast<float>(line)};
            ++column;  // a space may hang past the line's end
            ++i;
            continue;
        }
        std::size_t wordEnd = i;
        while (wordEnd < characters.size() && !IsSpace(characters[wordEnd])) {
            ++wordEnd;
        }
        const int length = static_cast<int>(wordEnd - i);
        if (column > 0 && column + length > perLine) {
            ++line;
            column = 0;
        }
        for (; i < wordEnd; ++i) {
            if (column >= perLine) {
                ++line;
                column = 0;
            }
            cells[i] = {static_cast<float>(column), static_cast<float>(line)};
            ++column;
        }
    }
    return cells;
}

}  // namespace

const RichText& TextLabel::richText() const {
    Refresh();
    return rich_;
}

void TextLabel::Refresh() const {
    if (parsedVersion_ != textVersion_) {
        rich_ = RichText::Parse(text_);
        parsedVersion_ = textVersion_;
    }
}

bool TextLabel::IsCharacterVisible(int index) const {
    const std::u32string& characters = richText().characters;
    return index >= 0 && index < static_cast<int>(characters.size()) && !IsSpace(characters[index]);
}

std::vector<Color>& TextLabel::characterColors() {
    if (colorsVersion_ != textVersion_ || !(colorsBase_ == color)) {
        characterColors_.assign(richText().characters.size(), color);
        colorsVersion_ = textVersion_;
        colorsBase_ = color;
    }
    return characterColors_;
}

const std::vector<UIRect>& TextLabel::characterBoxes() const {
    const glm::vec2 size = ScreenRect().size();
    if (boxesVersion_ != textVersion_ || boxesSize_ != size || boxesFontSize_ != fontSize) {
        const float advance = fontSize * kAdvancePerFontSize;
        const float lineHeight = fontSize * kLineHeightPerFontSize;
        const std::u32string& characters = richText().characters;
        const std::vector<glm::vec2> cells = Flow(characters, size.x, advance);
        boxes_.resize(cells.size());
        for (std::size_t i = 0; i < cells.size(); ++i) {
            const float left = cells[i].x * advance;
            const float top = size.y - cells[i].y * lineHeight;
            boxes_[i] = UIRect{{left, top - lineHeight}, {left + advance, top}};
        }
        boxesVersion_ = textVersion_;
        boxesSize_ = size;
        boxesFontSize_ = fontSize;
    }
    return boxes_;
}

int TextLabel::LineCount(float width) const {
    const std::vector<glm::vec2> cells =
        Flow(richText().characters, width, fontSize * kAdvancePerFontSize);
    int lines = cells.empty() ? 0 : 1;
    for (const glm::vec2& cell : cells) {
        lines = std::max(lines, static_cast<int>(cell.y) + 1);
    }
    return lines;
}

int TextLabel::LineOfCharacter(int index, float width) const {
    const std::vector<glm::vec2> cells =
        Flow(richText().characters, width, fontSize * kAdvancePerFontSize);
    if (index < 0 || index >= static_cast<int>(cells.size())) {
        return -1;
    }
    return static_cast<int>(cells[static_cast<std::size_t>(index)].y);
}

glm::vec2 TextLabel::ScreenSize() const {
    return {static_cast<float>(input().screenWidth()), static_cast<float>(input().screenHeight())};
}

UIRect TextLabel::ScreenRect() const {
    return UIRect::OnScreen(gameObject(), ScreenSize());
}

bool TextLabel::ContainsScreenPoint(const glm::vec2& point) const {
    return UIRect::ShowsPoint(gameObject(), ScreenSize(), point);
}

int TextLabel::FindIntersectingLink(const glm::vec2& point) const {
    if (!ContainsScreenPoint(point)) {
        return -1;
    }
    const glm::vec2 local = point - ScreenRect().min;
    const std::vector<UIRect>& boxes = characterBoxes();
    const std::vector<TextLink>& found = links();
    const std::u32string& characters = richText().characters;
    for (std::size_t link = 0; link < found.size(); ++link) {
        const int end = std::min(found[link].firstCharacter + found[link].characterCount,
                                 static_cast<int>(boxes.size()));
        for (int i = found[link].firstCharacter; i < end; ++i) {
            if (characters[i] != U'\n' && boxes[i].Contains(local)) {
                return static_cast<int>(link);
            }
        }
    }
    return -1;
}

}  // namespace engine
