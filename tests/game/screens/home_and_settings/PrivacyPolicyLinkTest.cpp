#include <vector>

#include "HomeSceneFixture.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "engine/render/FrameRenderer.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/PointerDispatch.h"
#include "engine/ui/ScrollView.h"
#include "game/screens/OpenHyperlinks.h"
#include "game/screens/PrivacyPolicyHyperlinks.h"

namespace Trickfield::testing {
namespace {

// The privacy policy as the settings screen opens it, with the pointer moved by hand; taps reach
// the link through the pointer dispatch, on the layout the frame drew.
class PrivacyPolicyLinkTest : public HomeSceneFixture {
protected:
    void SetUp() override {
        engine_->AddFramePasses(std::make_unique<engine::PointerDispatch>(*engine_));
        engine_->AddFramePasses(std::make_unique<engine::FrameRenderer>(*engine_, nullptr));
        store().SetInt(ConstantStorage::homeTutorial, 1);
        Start();
        ASSERT_TRUE(Click(ConstantStorage::settingsBtn));
        Frames(1);
        ASSERT_TRUE(Click(ConstantStorage::privacyPolicy));
        Frames(1);
        jump_ = settings_->privacyPolicy->gameObject().GetComponent<PrivacyPolicyHyperlinks>();
        ASSERT_NE(jump_, nullptr);
        links_ = jump_->californiaLink;
        label_ = links_->gameObject().GetComponent<engine::TextLabel>();
        ASSERT_FALSE(label_->links().empty());
    }

    // The middle of the link's first drawn character, on the screen as it is now.
    glm::vec2 OnTheLink() {
        const engine::TextLink& link = label_->links().front();
        const engine::UIRect box =
            label_->characterBoxes()[static_cast<std::size_t>(link.firstCharacter)];
        return label_->ScreenRect().min + (box.min + box.max) * 0.5f;
    }
    void PointAt(glm::vec2 position) {
        platform_->next().pointer.position = position;
        Frames(1);
    }
    void Tap(glm::vec2 position) {
        platform_->next().pointer = {true, true, false, position};
        Frames(1);
        platform_->next().pointer = {false, false, true, position};
        Frames(1);
    }
    std::vector<engine::Color> LinkColours() {
        const engine::TextLink& link = label_->links().front();
        const auto& colours = label_->characterColors();
        return {colours.begin() + link.firstCharacter,
                colours.begin() + link.firstCharacter + link.characterCount};
    }

    PrivacyPolicyHyperlinks* jump_ = nullptr;
    OpenHyperlinks* links_ = nullptr;
    engine::TextLabel* label_ = nullptr;
};

TEST_F(PrivacyPolicyLinkTest, HoveringTheLinkPaintsItsLettersAndLeavingRestoresThem) {
    const std::vector<engine::Color> before = LinkColours();
    PointAt(OnTheLink());
    EXPECT_TRUE(links_->isLinkHighlighted());
    const engine::TextLink& link = label_->links().front();
    const std::vector<engine::Color> hovered = LinkColours();
    for (int i = 0; i < link.characterCount; ++i) {
        SCOPED_TRACE(i);
        const bool drawn = label_->IsCharacterVisible(link.firstCharacter + i);
        EXPECT_EQ(hovered[static_cast<std::size_t>(i)],
                  drawn ? links_->hoverColor : before[static_cast<std::size_t>(i)]);
    }
    // The text around the link keeps its colour.
    EXPECT_EQ(label_->characterColors()[static_cast<std::size_t>(link.firstCharacter - 1)],
              label_->color);

    PointAt({5.0f, 5.0f});
    EXPECT_FALSE(links_->isLinkHighlighted());
    EXPECT_EQ(LinkColours(), before);
}

TEST_F(PrivacyPolicyLinkTest, ClickingTheLinkJumpsToItsSection) {
    ASSERT_LT(jump_->californiaLinkPos, 1.0f);
    engine::ScrollView& scroll = *settings_->privacyPolicyScroll;
    ASSERT_FLOAT_EQ(scroll.verticalNormalizedPosition(), 1.0f);
    // A tap beside the link does nothing.
    Tap(OnTheLink() - glm::vec2(0.0f, 200.0f));
    EXPECT_FLOAT_EQ(scroll.verticalNormalizedPosition(), 1.0f);

    const std::u32string& text = label_->richText().characters;
    const std::size_t heading = text.rfind(U"Your rights in California");
    ASSERT_NE(heading, std::u32string::npos);
    const engine::UIRect view = engine::UIRect::OnScreen(scroll.gameObject(), {1080.0f, 1920.0f});
    auto headingTop = [&] {
        return label_->ScreenRect().min.y + label_->characterBoxes()[heading].max.y;
    };
    EXPECT_LT(headingTop(), view.min.y);  // below the view, out of sight
    Tap(OnTheLink());
    EXPECT_FLOAT_EQ(scroll.verticalNormalizedPosition(), jump_->californiaLinkPos);
    // The section's heading is in view now (as high as the end of the text lets it).
    EXPECT_LE(headingTop(), view.max.y + 1.0f);
    EXPECT_GE(headingTop(), view.min.y);
    Frames(1);
    EXPECT_FALSE(links_->isLinkHighlighted());
}

}  // namespace
}  // namespace Trickfield::testing
