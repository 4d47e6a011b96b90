/*
 * Covers text with markup from parsing to clicking. RichText turns markup into plain characters
 * and link spans, and TextLabel lays those characters out in lines, colours them and finds the
 * link under a screen point. The label tests use a rectangle at a known place and a font size with
 * round character sizes, so expected points and line counts can be worked out by hand. Screen y
 * grows upwards while text runs down from the top edge.
 */
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RichText.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/TextLabel.h"

namespace engine {
namespace {

TEST(RichTextTest, MarkupIsTakenOutAndLinksCountDrawnCharacters) {
    struct Case {
        const char* markup;
        // One element per code point, so positions count characters and not UTF-8 bytes.
        std::u32string characters;
        // Id, first character and length, counted after the tags are gone: "Read " takes 5 places,
        // so "this" is {"a", 5, 4}.
        std::vector<TextLink> links;
    };
    const std::vector<Case> cases = {
        {R"(Read <link="a">this</link> now)", U"Read this now", {{"a", 5, 4}}},
        {"<link=b>x</link>", U"x", {{"b", 0, 1}}},
        {"<b>bold</b> <color=#ff0000>red</color> <i><u><size=40>x</size></u></i>",
         U"bold red x",
         {}},
        {"a < b and <unknown> >", U"a < b and <unknown> >", {}},
        {R"(<link="open">runs to the end)", U"runs to the end", {{"open", 0, 15}}},
        {R"(<link="a">one<link="b">two</link>)", U"onetwo", {{"a", 0, 3}, {"b", 3, 3}}},
        {"caf\xC3\xA9 <link=\"x\">na\xC3\xAFve</link>", U"caf\u00e9 na\u00efve", {{"x", 5, 5}}},
        {"bad \xFF byte", U"bad \uFFFD byte", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.markup);
        const RichText parsed = RichText::Parse(c.markup);
        EXPECT_TRUE(parsed.characters == c.characters);
        EXPECT_EQ(parsed.links, c.links);
    }
}

// A label on a root canvas that fills the default 1080 x 1920 screen.
class TextLabelLinksTest : public EngineFixture {
protected:
    TextLabelLinksTest() {
        canvas_ = &scene().CreateUIObject("Canvas");
        canvas_->AddComponent<Canvas>();
    }

    // A label whose rectangle is x 100..280, y 200..400; characters are 10 wide, lines 24 high.
    TextLabel& LabelAt(SceneObject& parent, const std::string& text) {
        SceneObject& object = scene().CreateUIObject("label", &parent.transform());
        RectTransform& rect = *object.rectTransform();
        // With anchors and pivot in the lower left corner, the position is that corner and
        // sizeDelta is the plain size: 100 + 180 = 280 and 200 + 200 = 400.
        rect.anchorMin = rect.anchorMax = rect.pivot = {0.0f, 0.0f};
        rect.anchoredPosition = {100.0f, 200.0f};
        rect.sizeDelta = {180.0f, 200.0f};
        TextLabel& label = object.AddComponent<TextLabel>();
        label.fontSize = 20.0f;
        label.SetText(text);
        return label;
    }

    SceneObject* canvas_ = nullptr;
};

TEST_F(TextLabelLinksTest, FindsTheLinkUnderAPointOnItsDrawnCharacters) {
    TextLabel& label = LabelAt(*canvas_, R"(go <link="x">there</link> now)");
    EXPECT_EQ(label.ScreenRect().min, glm::vec2(100.0f, 200.0f));
    EXPECT_EQ(label.ScreenRect().max, glm::vec2(280.0f, 400.0f));
    struct Case {
        glm::vec2 point;
        int link;
    };
    // "go " fills three places, so the link covers x 130 to 180, and the first line covers y 376
    // to 400. The point 179, 377 lies just inside that box and 185 just past it.
    for (const Case& c : {Case{{135.0f, 390.0f}, 0},      // on "t" of the first line
                          Case{{179.0f, 377.0f}, 0},      // the last "e"
                          Case{{115.0f, 390.0f}, -1},     // on "go"
                          Case{{185.0f, 390.0f}, -1},     // the space after the link
                          Case{{135.0f, 360.0f}, -1},     // below, where no text is
                          Case{{135.0f, 410.0f}, -1}}) {  // above the label
        SCOPED_TRACE(std::to_string(c.point.x) + "," + std::to_string(c.point.y));
        EXPECT_EQ(label.FindIntersectingLink(c.point), c.link);
    }
}

TEST_F(TextLabelLinksTest, AWordThatDoesNotFitGoesToTheNextLine) {
    // 15 letters and a space fill 16 of the 18 places, so the linked word starts line two.
    TextLabel& label = LabelAt(*canvas_, R"(aaaaaaaaaaaaaaa <link="w">word</link>)");
    EXPECT_EQ(label.LineCount(180.0f), 2);
    // Character 16 is the "w", after 15 letters and a space. Lines count from 0, so 1 is the
    // second line, and two lines of 24 give the height of 48.
    EXPECT_EQ(label.LineOfCharacter(16, 180.0f), 1);
    EXPECT_FLOAT_EQ(label.PreferredHeight(180.0f), 48.0f);
    // The second line covers y 352 to 376, and x 105 is on its first character.
    EXPECT_EQ(label.FindIntersectingLink({105.0f, 370.0f}), 0);
    // This is place 16 of the first line, (265 - 100) / 10 rounded down, where the "w" would be if
    // the word had not moved.
    EXPECT_EQ(label.FindIntersectingLink({265.0f, 390.0f}), -1);
}

TEST_F(TextLabelLinksTest, ZeroOrEndlessLineLengthsLayOutWithoutOverflow) {
    // Characters that take no room, or a line with no end, never force a break; a width that
    // is no number leaves one character a line. None of these may reach an integer overflow.
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        float fontSize;
        float width;
        int lines;
    };
    // Five characters make four lines in the narrow cases because the space does not get a line of
    // its own: a, b, c, d.
    for (const Case& c : {Case{0.0f, 180.0f, 1}, Case{-20.0f, 180.0f, 1}, Case{nan, 180.0f, 1},
                          Case{20.0f, inf, 1}, Case{20.0f, nan, 4}, Case{20.0f, 0.0f, 4}}) {
        SCOPED_TRACE(std::to_string(c.fontSize) + " " + std::to_string(c.width));
        TextLabel& label = LabelAt(*canvas_, "ab cd");
        label.fontSize = c.fontSize;
        EXPECT_EQ(label.LineCount(c.width), c.lines);
        // Character 4 is the "d", the last one, so it must be on the last line whatever the number
        // of lines.
        EXPECT_EQ(label.LineOfCharacter(4, c.width), c.lines - 1);
    }
}

TEST_F(TextLabelLinksTest, ScrolledContentMovesTheTextAndTheViewClipsIt) {
    SceneObject& viewObject = scene().CreateUIObject("view", &canvas_->transform());
    RectTransform& viewRect = *viewObject.rectTransform();
    viewRect.anchorMin = viewRect.anchorMax = viewRect.pivot = {0.0f, 0.0f};
    viewRect.anchoredPosition = {100.0f, 300.0f};
    viewRect.sizeDelta = {180.0f, 100.0f};  // y 300..400
    ScrollView& view = viewObject.AddComponent<ScrollView>();
    SceneObject& content = scene().CreateUIObject("content", &viewObject.transform());
    RectTransform& contentRect = *content.rectTransform();
    // Hung from the view's top left corner, the content starts at y 400 and reaches down to 100,
    // past the view's lower edge at 300.
    contentRect.anchorMin = contentRect.anchorMax = contentRect.pivot = {0.0f, 1.0f};
    contentRect.sizeDelta = {180.0f, 300.0f};  // 200 taller than the view
    view.content = &contentRect;
    SceneObject& body = scene().CreateUIObject("body", &content.transform());
    // Anchors at opposite corners with no size difference make the body fill the content, so it
    // moves along with it.
    body.rectTransform()->anchorMin = {0.0f, 0.0f};
    body.rectTransform()->anchorMax = {1.0f, 1.0f};
    body.rectTransform()->sizeDelta = {0.0f, 0.0f};
    TextLabel& label = body.AddComponent<TextLabel>();
    label.fontSize = 20.0f;
    label.SetText(R"(<link="top">top</link>)");

    EXPECT_FLOAT_EQ(label.ScreenRect().max.y, 400.0f);
    EXPECT_EQ(label.FindIntersectingLink({105.0f, 390.0f}), 0);
    // 0 is the bottom of the content. Showing it shifts the content up by the 200 that do not fit,
    // so the label's top goes from 400 to 600.
    view.SetVerticalNormalizedPosition(0.0f);
    EXPECT_FLOAT_EQ(label.ScreenRect().max.y, 600.0f);
    // The link now sits above the view, where it cannot be seen or clicked.
    EXPECT_EQ(label.FindIntersectingLink({105.0f, 590.0f}), -1);
    // The point is inside the label's moved rectangle but above the view's edge at 400, so
    // clipping has to apply to the label as a whole and not just to its links.
    EXPECT_FALSE(label.ContainsScreenPoint({105.0f, 590.0f}));
    EXPECT_TRUE(label.ContainsScreenPoint({105.0f, 350.0f}));
}

TEST_F(TextLabelLinksTest, CharacterColoursFollowTheLabelColourAndText) {
    TextLabel& label = LabelAt(*canvas_, "ab c");
    ASSERT_EQ(label.characterColors().size(), 4u);
    // Index 2 is the space: it has a colour entry like the others but nothing to draw.
    EXPECT_FALSE(label.IsCharacterVisible(2));
    EXPECT_TRUE(label.IsCharacterVisible(3));
    // A colour written to one character has to last until the label's colour or text changes.
    label.characterColors()[0] = Color::Red();
    EXPECT_EQ(label.characterColors()[0], Color::Red());
    // The colour is simply assigned, so the next characterColors() has to notice the change and
    // give the new colour to the four characters, the red one included.
    label.color = Color::Black();
    EXPECT_EQ(label.characterColors(), std::vector<Color>(4, Color::Black()));
    label.characterColors()[1] = Color::Red();
    // New text drops the single colours again and fits the list to its length, here three entries
    // in the label's colour.
    label.SetText("xyz");
    EXPECT_EQ(label.characterColors(), std::vector<Color>(3, Color::Black()));
}

}  // namespace
}  // namespace engine
