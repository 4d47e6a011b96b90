// Every screen laid out with the real font on three phones' screens: the default phone, a tall
// one and a tablet. Nothing a player should see is cut off by the screen's edges, no text spills
// out of its box, and no two texts of the screen in front overlap.
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/render/DrawList.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/text/FontService.h"
#include "engine/text/GlyphAtlas.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "game/gameplay/GamePlayScreen.h"
#include "game/screens/AllTricksStatusScreen.h"
#include "game/screens/HomeScreen.h"
#include "game/screens/MenuBackdrop.h"
#include "game/screens/PracticeTricksScreen.h"
#include "game/screens/ResultScreen.h"
#include "game/screens/RoutienScreen.h"
#include "game/screens/SettingsScreen.h"
#include "game/ui/panel/ScreenFactory.h"
#include "harness/GameHarness.h"

namespace Trickfield {
namespace {

// The size is in pixels. The name labels failures and also becomes part of the test's name.
struct Phone {
    const char* name;
    int width;
    int height;
    float dpi;
};

const Phone kPhones[] = {
    {"1080x1920@440", 1080, 1920, 440.0f},
    {"1170x2532@460", 1170, 2532, 460.0f},
    {"1536x2048@264", 1536, 2048, 264.0f},
};

// `reach` takes a running game to the state to be checked. Moments share one game per phone, so
// each has to work from whatever the one before it left.
struct Moment {
    const char* name;
    std::function<void(GameHarness&)> reach;
};

// Screens are reached from the home screen, as the player reaches them.
template <typename Screen>
std::function<void(GameHarness&)> Show() {
    return [](GameHarness& game) {
        ScreenFactory::Instance()->Activate<HomeScreen>();
        game.Frames(2);
        ScreenFactory::Instance()->Activate<Screen>();
        game.Frames(3);
    };
}

// These run in this order on the same game. The last one leaves the exit popup open, so a moment
// added after it would start from there.
const Moment kMoments[] = {
    {"home", Show<HomeScreen>()},
    {"practice list", Show<PracticeTricksScreen>()},
    {"routine builder", Show<RoutienScreen>()},
    {"progress", Show<AllTricksStatusScreen>()},
    {"settings", Show<SettingsScreen>()},
    {"result", Show<ResultScreen>()},
    {"gameplay",
     [](GameHarness& game) {
         ScreenFactory::Instance()->Activate<HomeScreen>();
         game.Frames(2);
         ScreenFactory::Instance()->Activate<GamePlayScreen>()->PracticeTrick(TrickType::Stand_Up);
         game.Seconds(0.5);  // the notification bar has slid into place
     }},
    {"exit question",
     [](GameHarness& game) {
         ScreenFactory::Instance()->Activate<HomeScreen>();
         game.Frames(3);
         game.Back();
         game.Frames(3);
     }},
};

// Slack widens `outer` on all four sides: with a right edge at 1080 and slack 1, an inner edge at
// 1080.8 passes and one at 1081.5 fails. The order of arguments matters: passing the screen as
// `inner` asks whether the other rectangle covers it.
bool Inside(const engine::UIRect& inner, const engine::UIRect& outer, float slack) {
    return inner.min.x >= outer.min.x - slack && inner.min.y >= outer.min.y - slack &&
           inner.max.x <= outer.max.x + slack && inner.max.y <= outer.max.y + slack;
}

// The comparisons are strict, so rectangles that merely share an edge do not overlap: 0 to 100 and
// 100 to 200 are apart.
bool Overlap(const engine::UIRect& a, const engine::UIRect& b) {
    return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

// Scaling counts as well as rotation, on the object or on any ancestor, and the comparison is
// exact, so an object still easing towards scale 1 is reported too.
bool Turned(const engine::SceneObject& object) {
    for (const engine::Transform* t = &object.transform(); t != nullptr; t = t->parent()) {
        if (t->localScale != glm::vec3(1.0f) || t->localRotation != glm::quat(1, 0, 0, 0)) {
            return true;
        }
    }
    return false;
}

// Where drawing of the frontmost screen or popup starts: after the last full-screen backdrop.
std::size_t FrontStart(const engine::DrawList& list, const engine::UIRect& screen) {
    // Zero stands when no backdrop is found, which makes the whole list the front.
    std::size_t start = 0;
    for (std::size_t i = 0; i < list.ui.size(); ++i) {
        const engine::UIElement& element = list.ui[i];
        const auto* image =
            element.source ? element.source->GetComponent<engine::Image>() : nullptr;
        // The screen is the inner rectangle here, so the image has to cover it, to half a pixel.
        // Later matches replace earlier ones, leaving the topmost backdrop; a full-screen image
        // without `raycastTarget` does not move the start.
        if (image != nullptr && image->raycastTarget && Inside(screen, element.rect, 0.5f)) {
            start = i;
        }
    }
    return start;
}

// The fixture holds no game because the harness options depend on the phone; the test builds its
// own.
class ScreensFitTest : public ::testing::TestWithParam<Phone> {};

TEST_P(ScreensFitTest, NothingIsCutOffSpillsOrOverlaps) {
    const Phone phone = GetParam();
    GameHarness::Options options;
    options.screenWidth = phone.width;
    options.screenHeight = phone.height;
    options.dpi = phone.dpi;
    options.trueTypeFont = true;
    GameHarness game(options);
    game.engine().settings().SetInt("HomeTutorial", 1);
    game.Restart();
    game.Frames(3);
    const engine::UIRect screen{
        {0.0f, 0.0f}, {static_cast<float>(phone.width), static_cast<float>(phone.height)}};
    const engine::GlyphAtlas& atlas =
        game.engine().Service<engine::FontService>().current().atlas();

    for (const Moment& moment : kMoments) {
        // Adds the phone and the moment to each failure reported in this pass of the loop.
        SCOPED_TRACE(std::string(phone.name) + ", " + moment.name);
        moment.reach(game);
        const engine::DrawList& list = game.drawn();
        // An empty list would pass all the checks below without testing anything.
        ASSERT_FALSE(list.ui.empty());

        // The ink of each label, from its glyphs.
        std::vector<std::pair<const engine::SceneObject*, engine::UIRect>> texts;
        const std::size_t front = FrontStart(list, screen);
        for (std::size_t i = 0; i < list.ui.size(); ++i) {
            const engine::UIElement& element = list.ui[i];
            const engine::SceneObject& source = *element.source;
            // A clip smaller than the screen means the element sits in something like a scroll
            // view, where being cut off is normal. On 1080x1920, a clip from y 400 to 1500 sets
            // this.
            const bool clippedByView = !Inside(screen, element.clip, 0.5f);
            const bool onScreen = Overlap(element.rect, screen);
            // The ring behind the menus covers the whole screen and may run past its edges.
            const bool backdrop = source.GetComponent<MenuBackdrop>() != nullptr;
            // Only elements partly on the screen can be cut off. On a screen 1080 wide, one from x
            // 1000 to 1100 fails, since 1100 is past 1081, while one from 1200 to 1300 is wholly
            // outside and is not checked.
            if (!clippedByView && onScreen && !Turned(source) && !backdrop) {
                EXPECT_TRUE(Inside(element.rect, screen, 1.0f)) << "cut off: " << source.Path();
            }
            if (element.kind != engine::UIElement::Kind::Glyph || Turned(source)) {
                continue;
            }
            const auto& placed = source.rectTransform()->placement;
            const auto* label = source.GetComponent<engine::TextLabel>();
            // A glyph's box is larger than its ink by the atlas margin, which is scaled here as
            // the label is. A margin of 3 at scale 1.5 is 4.5, so a box from 100 to 140 holds ink
            // from 104.5 to 135.5. Without this, neighbouring labels would seem to overlap.
            const float margin = atlas.Margin(label->fontSize) * placed.scale.x;
            const engine::UIRect ink{element.rect.min + margin, element.rect.max - margin};
            // This comes before the filter below, so text behind a popup or inside a scroll view
            // must fit its box too.
            EXPECT_TRUE(Inside(ink, {placed.min, placed.max}, 1.0f))
                << "text spills out of " << source.Path() << " \"" << label->text() << "\"";
            // Text behind the front screen may lie under its text, and scrolled rows may lie
            // outside their view, so neither takes part in the overlap check.
            if (i < front || clippedByView) {
                continue;
            }
            auto it = std::find_if(texts.begin(), texts.end(),
                                   [&](const auto& entry) { return entry.first == &source; });
            if (it == texts.end()) {
                texts.emplace_back(&source, ink);
            } else {
                // The label's rectangle grows to enclose each further glyph: ink from 10 to 20 and
                // from 22 to 35 becomes 10 to 35, gaps included.
                it->second.min = glm::min(it->second.min, ink.min);
                it->second.max = glm::max(it->second.max, ink.max);
            }
        }
        for (std::size_t a = 0; a < texts.size(); ++a) {
            // Starting at `a + 1` compares each pair once and never a label with itself.
            for (std::size_t b = a + 1; b < texts.size(); ++b) {
                EXPECT_FALSE(Overlap(texts[a].second, texts[b].second))
                    << texts[a].first->Path() << " overlaps " << texts[b].first->Path();
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Phones, ScreensFitTest, ::testing::ValuesIn(kPhones),
                         [](const auto& info) {
                             std::string name = info.param.name;
                             // GoogleTest accepts only letters, digits and underscores here, so
                             // "1080x1920@440" becomes "1080_1920_440". A phone name with other
                             // punctuation needs that character added to the list.
                             std::replace_if(
                                 name.begin(), name.end(),
                                 [](char c) { return c == 'x' || c == '@'; }, '_');
                             return name;
                         });

}  // namespace
}  // namespace Trickfield
