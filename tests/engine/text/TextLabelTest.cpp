/*
 * Checks how a TextLabel wraps, aligns, hit-tests and colours its text, and when it does that work
 * again. The fixture builds one label of known size, and expected positions are computed from the
 * font's own measures instead of being written in as pixel values. Hit tests take canvas points,
 * while character boxes are relative to the label's lower left corner, so the two differ by (100,
 * 200). Tests that need TrueType measures switch the font first; until then the label is laid out
 * with the fixed pitch one.
 */
#include "engine/ui/TextLabel.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "AllocationCounter.h"
#include "EngineFixture.h"
#include "QuicksandFont.h"
#include "engine/scene/SceneObject.h"
#include "engine/text/FontService.h"
#include "engine/ui/Canvas.h"

namespace engine {
namespace {

// A font that counts how often layout asks it for a measure.
class CountingFont final : public Font {
public:
    explicit CountingFont(std::shared_ptr<const Font> inner) : inner_(std::move(inner)) {}

    std::string_view name() const override { return inner_->name(); }
    float Advance(char32_t c, float fontSize) const override {
        // Only Advance and Kerning count, as these are asked per character or pair; the line
        // metrics and the atlas pass through uncounted.
        ++calls;
        return inner_->Advance(c, fontSize);
    }
    float Kerning(char32_t left, char32_t right, float fontSize) const override {
        ++calls;
        return inner_->Kerning(left, right, fontSize);
    }
    float Ascent(float fontSize) const override { return inner_->Ascent(fontSize); }
    float Descent(float fontSize) const override { return inner_->Descent(fontSize); }
    float LineHeight(float fontSize) const override { return inner_->LineHeight(fontSize); }
    const GlyphAtlas& atlas() const override { return inner_->atlas(); }

    // Mutable because the measuring methods that raise it are const.
    mutable int calls = 0;

private:
    std::shared_ptr<const Font> inner_;
};

// A label whose rectangle is x 100..700, y 200..400 on a canvas filling the 1080 x 1920 screen.
class TextLabelTest : public EngineFixture {
protected:
    TextLabelTest() {
        SceneObject& canvas = scene().CreateUIObject("Canvas");
        canvas.AddComponent<Canvas>();
        SceneObject& object = scene().CreateUIObject("label", &canvas.transform());
        rect_ = object.rectTransform();
        // With both anchors and the pivot at the lower left, anchoredPosition is that corner and
        // sizeDelta is the full size.
        rect_->anchorMin = rect_->anchorMax = rect_->pivot = {0.0f, 0.0f};
        rect_->anchoredPosition = {100.0f, 200.0f};
        rect_->sizeDelta = {600.0f, 200.0f};
        label_ = &object.AddComponent<TextLabel>();
        label_->fontSize = 40.0f;
    }

    void UseQuicksand() {
        ASSERT_NE(font_, nullptr) << "run scripts/setup.sh (fonts-quicksand)";
        services().Service<FontService>().Use(font_);
    }

    // The width of a run of text set on one line, from the font itself.
    float Width(std::u32string_view text) const {
        float width = 0.0f;
        for (std::size_t i = 0; i < text.size(); ++i) {
            // A run of n characters has n advances and n - 1 kerning pairs: "Hello" adds five and
            // four. The size 40 must match the label's fontSize.
            width += font_->Advance(text[i], 40.0f) +
                     (i > 0 ? font_->Kerning(text[i - 1], text[i], 40.0f) : 0.0f);
        }
        return width;
    }

    std::shared_ptr<const TrueTypeFont> font_ = Quicksand();
    RectTransform* rect_ = nullptr;
    TextLabel* label_ = nullptr;
};

TEST_F(TextLabelTest, LinksAreFoundUnderTheRealLettersOfTheTrueTypeFont) {
    UseQuicksand();
    label_->SetText(R"(iiiiiiii <link="x">there</link> now)");
    // The 100 is the label's left edge. Kerning between the space and the "t" is not part of this
    // sum, and the points tested below keep 2 units away from the link's ends.
    const float start = 100.0f + Width(U"iiiiiiii ");
    const float end = start + Width(U"there");
    const float middle = (start + end) / 2.0f;
    // Fixed pitch advances 20 at size 40, so eight i's would cover x 100 to 260. A middle below
    // 260 would then hit an i, which makes the test fail if the label measures with the wrong
    // font.
    ASSERT_LT(middle, 100.0f + 8.0f * 20.0f) << "where fixed pitch would still have the i's";
    // Five units below the label's top edge at 400, which is inside the first line.
    const float firstLine = 400.0f - 5.0f;
    struct Case {
        glm::vec2 point;
        int link;
    };
    for (const Case& c : {Case{{start + 2.0f, firstLine}, 0}, Case{{middle, firstLine}, 0},
                          Case{{end - 2.0f, firstLine}, 0}, Case{{start - 2.0f, firstLine}, -1},
                          Case{{end + 2.0f, firstLine}, -1},
                          Case{{middle, firstLine - font_->LineHeight(40.0f)}, -1}}) {
        SCOPED_TRACE(std::to_string(c.point.x) + "," + std::to_string(c.point.y));
        EXPECT_EQ(label_->FindIntersectingLink(c.point), c.link);
    }

    // A link pushed onto the second line is found there and no longer on the first.
    const std::size_t fill = static_cast<std::size_t>(600.0f / font_->Advance(U'W', 40.0f));
    const std::u32string line(fill, U'W');
    ASSERT_LE(Width(line), 600.0f);
    ASSERT_GT(Width(line + U" go"), 600.0f);
    label_->SetText(std::string(fill, 'W') + R"( <link="x">go</link>, and more)");
    // Tags take no index: the W's are 0 to fill - 1, the space is fill, and the "g" is fill + 1.
    const int go = static_cast<int>(fill) + 1;
    ASSERT_EQ(label_->LineOfCharacter(go, 600.0f), 1);
    const float secondLine = firstLine - font_->LineHeight(40.0f);
    // The wrapped link starts at the left edge, so half the width of "go" is its middle. The same
    // x one line higher lies on a W.
    EXPECT_EQ(label_->FindIntersectingLink({100.0f + Width(U"go") / 2.0f, secondLine}), 0);
    EXPECT_EQ(label_->FindIntersectingLink({100.0f + Width(U"go") / 2.0f, firstLine}), -1);
}

TEST_F(TextLabelTest, AlignmentFieldsPlaceTheTextAndTopLeftIsTheDefault) {
    UseQuicksand();
    label_->SetText("Hello");
    const float width = Width(U"Hello");
    const float lineHeight = font_->LineHeight(40.0f);
    // Boxes are in the label's own space, x 0 to 600 and y 0 to 200 with y upwards, so the top is
    // 200.
    EXPECT_EQ(label_->characterBoxes().front().min.x, 0.0f);
    EXPECT_EQ(label_->characterBoxes().front().max.y, 200.0f);

    // Assigning the fields is enough; the next call for the boxes has to return the new placement.
    label_->horizontalAlignment = HorizontalAlignment::Center;
    label_->verticalAlignment = VerticalAlignment::Middle;
    EXPECT_NEAR(label_->characterBoxes().front().min.x, (600.0f - width) / 2.0f, 1e-3f);
    EXPECT_NEAR(label_->characterBoxes().front().max.y, 100.0f + lineHeight / 2.0f, 1e-3f);

    label_->horizontalAlignment = HorizontalAlignment::Right;
    label_->verticalAlignment = VerticalAlignment::Bottom;
    EXPECT_NEAR(label_->characterBoxes().back().max.x, 600.0f, 1e-3f);
    EXPECT_NEAR(label_->characterBoxes().back().min.y, 0.0f, 1e-3f);
    // Hit testing follows: the word now ends at the rectangle's right edge.
    label_->SetText(R"(<link="x">Hello</link>)");
    // In the label's space this is (595, 5), inside the last letter; the second point is (5, 5),
    // left of the word.
    EXPECT_EQ(label_->FindIntersectingLink({695.0f, 205.0f}), 0);
    EXPECT_EQ(label_->FindIntersectingLink({105.0f, 205.0f}), -1);
}

TEST_F(TextLabelTest, SwitchingTheFontLaysTheLabelOutAgain) {
    label_->SetText("Wild horse");
    // A copy, since the label's own boxes change with the font and these are compared again at the
    // end.
    const std::vector<UIRect> fixedPitch = label_->characterBoxes();
    // The second character starts one advance in, at 20. All ten characters take 200 of the 600
    // units, hence a single line of height 48.
    EXPECT_EQ(fixedPitch[1].min.x, 20.0f);
    EXPECT_FLOAT_EQ(label_->PreferredHeight(600.0f), 48.0f);

    UseQuicksand();
    // The text is not set again, so the switch in the service alone must make the label drop its
    // old layout.
    EXPECT_NEAR(label_->characterBoxes()[1].min.x, font_->Advance(U'W', 40.0f), 1e-3f);
    EXPECT_NEAR(label_->PreferredHeight(600.0f), 50.0f, 1e-3f);
    EXPECT_NEAR(label_->LineHeight(), 50.0f, 1e-3f);
    EXPECT_EQ(&label_->font(), font_.get());

    services().Service<FontService>().UseFixedPitch();
    const std::vector<UIRect>& again = label_->characterBoxes();
    ASSERT_EQ(again.size(), fixedPitch.size());
    for (std::size_t i = 0; i < again.size(); ++i) {
        EXPECT_EQ(again[i].min, fixedPitch[i].min);
        EXPECT_EQ(again[i].max, fixedPitch[i].max);
    }
}

TEST_F(TextLabelTest, ResizingTheRectangleReflowsTheText) {
    UseQuicksand();
    label_->SetText("one two three four five six");
    EXPECT_EQ(label_->layout().lineCount(), 1);
    rect_->sizeDelta.x = 200.0f;
    EXPECT_GT(label_->layout().lineCount(), 1);
    // layout() wraps at the rectangle's current width, LineCount at the width it is given; at 200
    // both must agree.
    EXPECT_EQ(label_->layout().lineCount(), label_->LineCount(200.0f));
    // Going through the glyphs leaves out spaces, which draw nothing, so only visible characters
    // are held to the right edge.
    for (const TextLayout::Glyph& glyph : label_->glyphs()) {
        EXPECT_LE(label_->characterBoxes()[static_cast<std::size_t>(glyph.character)].max.x,
                  200.0f + 1e-3f);
    }
}

TEST_F(TextLabelTest, EveryDrawnGlyphNamesItsCharacterAndSoItsColour) {
    UseQuicksand();
    label_->SetText(R"(a <link="x">bc</link> d)");
    label_->characterColors()[2] = Color::Red();
    std::vector<int> drawn;
    for (const TextLayout::Glyph& glyph : label_->glyphs()) {
        EXPECT_TRUE(label_->IsCharacterVisible(glyph.character));
        drawn.push_back(glyph.character);
    }
    // The characters are "a bc d" without the tags; the spaces at 1 and 4 have no glyph, so glyph
    // positions and character indices differ.
    EXPECT_EQ(drawn, (std::vector<int>{0, 2, 3, 5}));
    // Reading through a const reference must show the colour written above, and the "c" next to it
    // keeps its white.
    const TextLabel& constLabel = *label_;
    EXPECT_EQ(constLabel.characterColors()[2], Color::Red());
    EXPECT_EQ(constLabel.characterColors()[3], Color::White());
}

TEST_F(TextLabelTest, ASteadyFrameLaysOutNothingAndAllocatesNothing) {
    ASSERT_NE(font_, nullptr);
    const auto counting = std::make_shared<CountingFont>(font_);
    services().Service<FontService>().Use(counting);
    label_->SetText(R"(Read the <link="x">privacy policy</link> before you ride.)");
    label_->horizontalAlignment = HorizontalAlignment::Center;
    const glm::vec2 onLink{400.0f, 395.0f};
    // The first calls lay out and fill the caches.
    const int link = label_->FindIntersectingLink(onLink);
    // The address of the glyph storage: if it stays the same, the glyphs were not moved to a new
    // buffer.
    const TextLayout::Glyph* glyphs = label_->glyphs().data();
    const int lines = label_->LineCount(600.0f);
    const std::size_t characters = label_->characterColors().size();
    ASSERT_EQ(link, 0);
    // Proves that layout does reach the counting font, without which the zero expected after the
    // loop would mean nothing.
    ASSERT_GT(counting->calls, 0);
    counting->calls = 0;

    // The count covers the whole program, so nothing in the loop may allocate, the passing checks
    // included. Each call in it was made once before, with the same arguments, to fill its cache.
    const std::size_t before = AllocationCount();
    for (int frame = 0; frame < 100; ++frame) {
        EXPECT_EQ(label_->FindIntersectingLink(onLink), link);
        EXPECT_EQ(label_->glyphs().data(), glyphs);
        EXPECT_EQ(label_->LineCount(600.0f), lines);
        EXPECT_EQ(label_->characterColors().size(), characters);
    }
    EXPECT_EQ(AllocationCount(), before);
    EXPECT_EQ(counting->calls, 0);

    // A text of the same length lays out again in the storage it already has.
    label_->SetText(R"(Read the <link="x">privacy notice</link> before you ride.)");
    label_->characterBoxes();
    EXPECT_GT(counting->calls, 0);
    EXPECT_EQ(label_->glyphs().data(), glyphs);
}

}  // namespace
}  // namespace engine
