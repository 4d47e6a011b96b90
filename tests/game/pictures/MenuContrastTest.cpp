// The splash and the home menu drawn by the GLES 3 renderer over their picture of the ring, on
// each screen shape the backdrop is made for: every label they show must read at 4.5:1 or better
// against what is drawn behind it, and the ring, not one flat colour, must fill the home screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <map>
#include <memory>
#include <ostream>
#include <sstream>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Log.h"
#include "engine/platform/egl/FramePixels.h"
#include "engine/platform/egl/OffscreenContext.h"
#include "engine/render/DrawList.h"
#include "engine/render/gles/GlesRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "harness/GameHarness.h"

namespace Trickfield {
namespace {

struct Screen {
    const char* name;
    int width;
    int height;
};

void PrintTo(const Screen& screen, std::ostream* out) {
    *out << screen.name;
}

// Half the size of the phones and the tablet the menu is looked at on.
const Screen kScreens[] = {
    {"16:9 phone", 540, 960},
    {"19.5:9 phone", 585, 1266},
    {"4:3 tablet", 768, 1024},
};

// Relative luminance of an sRGB colour, channels 0..1.
double Luminance(double r, double g, double b) {
    const auto linear = [](double c) {
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(r) + 0.7152 * linear(g) + 0.0722 * linear(b);
}

double Contrast(double a, double b) {
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

// A label by its object's name and its parent's, since every button's caption is named "Text".
std::string LabelName(const engine::SceneObject& label) {
    const engine::Transform* parent = label.transform().parent();
    return parent != nullptr ? parent->gameObject().name() + "/" + label.name() : label.name();
}

// Whether the object is `root` or lies inside it.
bool IsUnder(const engine::SceneObject& object, const engine::SceneObject& root) {
    for (const engine::Transform* at = &object.transform(); at != nullptr; at = at->parent()) {
        if (&at->gameObject() == &root) {
            return true;
        }
    }
    return false;
}

// What a label's glyphs cover: the label's colour and the pixels of its glyph boxes.
struct LabelArea {
    std::string name;
    engine::Color color;
    std::vector<std::pair<int, int>> pixels;
};

class MenuContrast : public ::testing::TestWithParam<Screen> {
protected:
    void SetUp() override {
        log.SetEcho(false);
        log.messageReceived.Add([this](const std::string& text, const std::string&,
                                       engine::LogKind) { lines.push_back(text); });
        const Screen screen = GetParam();
        context = engine::OffscreenContext::Create({screen.width, screen.height}, log, 4);
        if (context == nullptr) {
            GTEST_SKIP() << (lines.empty() ? "no offscreen GLES 3 context" : lines.back());
        }
        renderer = engine::GlesRenderer::Create(log);
        ASSERT_NE(renderer, nullptr);
    }

    void StartGame(bool withSplash) {
        const Screen screen = GetParam();
        GameHarness::Options options;
        options.screenWidth = screen.width;
        options.screenHeight = screen.height;
        options.dpi = 220.0f;
        options.trueTypeFont = true;
        options.startWithSplash = withSplash;
        game = std::make_unique<GameHarness>(options);
        game->Frames(2);
    }

    // A new player: past the first page of the tutorial, onto the menu.
    void StartAtHome() {
        StartGame(false);
        ASSERT_TRUE(game->Click("SkipButton")) << game->clickProblem();
        game->Seconds(1.5);
        ASSERT_TRUE(game->IsActive("ringBackdrop"));
    }

    engine::FramePixels Draw(const engine::DrawList& list) {
        renderer->Submit(list);
        engine::FramePixels frame;
        context->ReadPixels(frame);
        return frame;
    }

    // Every label the frame shows inside `root`, by the object that shows it, with the pixels its
    // glyphs cover; and the same frame with the glyphs left out, which is what lies behind them.
    std::map<const engine::SceneObject*, LabelArea> Labels(const engine::SceneObject& root,
                                                           engine::FramePixels& behind) {
        engine::DrawList list = game->drawn();
        std::map<const engine::SceneObject*, LabelArea> labels;
        for (engine::UIElement& element : list.ui) {
            if (element.kind != engine::UIElement::Kind::Glyph || element.source == nullptr ||
                element.color.a <= 0.0f || !IsUnder(*element.source, root)) {
                continue;
            }
            LabelArea& area = labels[element.source];
            area.name = LabelName(*element.source);
            area.color = element.color;
            const int x0 = std::max(0, static_cast<int>(std::floor(element.rect.min.x)));
            const int y0 = std::max(0, static_cast<int>(std::floor(element.rect.min.y)));
            const int x1 =
                std::min(list.screenSize.x, static_cast<int>(std::ceil(element.rect.max.x)));
            const int y1 =
                std::min(list.screenSize.y, static_cast<int>(std::ceil(element.rect.max.y)));
            for (int y = y0; y < y1; ++y) {
                for (int x = x0; x < x1; ++x) {
                    area.pixels.emplace_back(x, y);
                }
            }
            element.color.a = 0.0f;
        }
        behind = Draw(list);
        return labels;
    }

    // The share of a label's glyph-box pixels behind which its colour reads at 4.5:1 or better.
    static double ReadableShare(const LabelArea& area, const engine::FramePixels& behind) {
        std::size_t readable = 0;
        for (const auto& [x, y] : area.pixels) {
            const std::uint8_t* p = behind.At(x, y);
            const double r = p[0] / 255.0;
            const double g = p[1] / 255.0;
            const double b = p[2] / 255.0;
            const double a = area.color.a;
            const double text =
                Luminance(area.color.r * a + r * (1.0 - a), area.color.g * a + g * (1.0 - a),
                          area.color.b * a + b * (1.0 - a));
            if (Contrast(text, Luminance(r, g, b)) >= 4.5) {
                ++readable;
            }
        }
        return area.pixels.empty()
                   ? 1.0
                   : static_cast<double>(readable) / static_cast<double>(area.pixels.size());
    }

    // Every shown label reads against nearly all of what lies behind it: a stray pixel of a lamp's
    // glow under a glyph's box does not fail it, a caption over the bright sand does.
    void ExpectEveryLabelReadable(const char* moment, std::string_view rootName) {
        const engine::SceneObject* root = game->FindActive(rootName);
        ASSERT_NE(root, nullptr) << rootName;
        engine::FramePixels behind;
        const std::map<const engine::SceneObject*, LabelArea> labels = Labels(*root, behind);
        ASSERT_FALSE(labels.empty()) << moment << ": no text drawn";
        for (const auto& [source, area] : labels) {
            EXPECT_GE(ReadableShare(area, behind), 0.97)
                << moment << ", " << GetParam().name << ": the label " << area.name
                << " does not read at 4.5:1 against what lies behind it";
        }
    }

    engine::Log log;
    std::vector<std::string> lines;
    std::unique_ptr<engine::OffscreenContext> context;
    std::unique_ptr<engine::GlesRenderer> renderer;
    std::unique_ptr<GameHarness> game;
};

TEST_P(MenuContrast, EveryLabelOfTheSplashReads) {
    StartGame(true);
    game->Seconds(1.0);
    ASSERT_TRUE(game->IsActive("splashScreen"));
    ExpectEveryLabelReadable("the splash", "splashScreen");
}

TEST_P(MenuContrast, EveryLabelOfTheHomeMenuAndItsExitPanelReads) {
    ASSERT_NO_FATAL_FAILURE(StartAtHome());
    ASSERT_TRUE(game->IsActive("scoreText"));
    ExpectEveryLabelReadable("the home menu", "HomeScreen");
    game->Back();
    game->Seconds(2.5);  // the sparkle that opens the panel has died down
    ASSERT_TRUE(game->IsActive("exitPopUp"));
    // The menu under the panel's shade is not for reading now; the panel's own texts are.
    ExpectEveryLabelReadable("the exit panel", "exitPopUp");
}

TEST_P(MenuContrast, TheRingNotOneColourFillsTheHomeScreen) {
    ASSERT_NO_FATAL_FAILURE(StartAtHome());
    const engine::FramePixels frame = Draw(game->drawn());
    std::unordered_map<std::uint32_t, std::size_t> counts;
    for (std::size_t i = 0; i + 3 < frame.rgba.size(); i += 4) {
        const std::uint32_t colour = static_cast<std::uint32_t>(frame.rgba[i]) << 16 |
                                     static_cast<std::uint32_t>(frame.rgba[i + 1]) << 8 |
                                     frame.rgba[i + 2];
        ++counts[colour];
    }
    std::size_t commonest = 0;
    for (const auto& [colour, count] : counts) {
        commonest = std::max(commonest, count);
    }
    const double share =
        static_cast<double>(commonest) / static_cast<double>(frame.rgba.size() / 4);
    EXPECT_LT(share, 1.0 / 3.0) << GetParam().name;
}

INSTANTIATE_TEST_SUITE_P(Shapes, MenuContrast, ::testing::ValuesIn(kScreens),
                         [](const ::testing::TestParamInfo<Screen>& info) {
                             std::string name = info.param.name;
                             std::replace_if(
                                 name.begin(), name.end(),
                                 [](char c) {
                                     return !std::isalnum(static_cast<unsigned char>(c));
                                 },
                                 '_');
                             return name;
                         });

}  // namespace
}  // namespace Trickfield
