/*
 * Drives scripted fingers through a running headless engine and checks what the UI makes of them:
 * presses and clicks, slider values, list scrolling and card snapping. A gesture enters through
 * fingers_, whose steps run frames; PointerDispatch routes the touch, and the tests then read the
 * component's state, clicks_ or the draw list of the last frame. Layout has to have run before a
 * finger can aim at anything, so Stroke spends a frame first and tests that call Down themselves
 * run Frames beforehand. ScrollViewDragTest reuses the fixture and adds a scrolling column.
 */
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "engine/platform/headless/GestureDriver.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "engine/render/FrameRenderer.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/PointerDispatch.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/SnapScroller.h"

namespace {

using engine::Button;
using engine::SceneObject;

// A 1080 x 1920 phone at 440 dots per inch (a drag starts beyond 40 pixels) with one canvas at
// one pixel per unit, and the frame passes a game has: the dispatch after input, the layout and
// the draw list at the end of the frame. Boxes are placed by their centre in screen pixels.
class PointerDispatchTest : public EngineFixture {
protected:
    PointerDispatchTest() {
        engine_->AddFramePasses(std::make_unique<engine::PointerDispatch>(*engine_));
        auto renderer = std::make_unique<engine::FrameRenderer>(*engine_, nullptr);
        // Taken before the move below: the engine owns the pass from then on, and DrawnColour
        // still needs to reach its draw list.
        renderer_ = renderer.get();
        engine_->AddFramePasses(std::move(renderer));
        fingers_ = std::make_unique<engine::GestureDriver>(*engine_, *platform_);
        fingers_->SetScreen(1080, 1920, 440.0f);
        events_ = &scene().CreateObject("EventSystem").AddComponent<engine::EventSystem>();
        canvas_ = &Canvas("canvas", 0);
    }
    // The driver works on the engine and platform of the base fixture, so it goes first, while
    // both still exist.
    ~PointerDispatchTest() override { fingers_.reset(); }

    // Stretched over the whole screen by its anchors with no extra size, so a Box placed directly
    // on it has its centre in screen pixels. A higher sortingOrder puts the canvas in front.
    SceneObject& Canvas(std::string name, int sortingOrder) {
        SceneObject& object = scene().CreateUIObject(std::move(name));
        object.AddComponent<engine::Canvas>().sortingOrder = sortingOrder;
        object.rectTransform()->anchorMin = {0.0f, 0.0f};
        object.rectTransform()->anchorMax = {1.0f, 1.0f};
        object.rectTransform()->sizeDelta = {0.0f, 0.0f};
        return object;
    }
    // Both anchors sit on the parent's lower left corner, so `centre` counts from there, with y
    // growing upwards. Inside another box it is therefore relative to that box and not to the
    // screen.
    SceneObject& Box(SceneObject& parent, std::string name, glm::vec2 centre, glm::vec2 size) {
        SceneObject& object = scene().CreateUIObject(std::move(name), &parent.transform());
        engine::RectTransform& rect = *object.rectTransform();
        rect.anchorMin = {0.0f, 0.0f};
        rect.anchorMax = {0.0f, 0.0f};
        rect.anchoredPosition = centre;
        rect.sizeDelta = size;
        return object;
    }
    // A counting button with a picture, so its look shows in the draw list.
    Button& AddButton(SceneObject& parent, std::string name, glm::vec2 centre,
                      glm::vec2 size = {300.0f, 200.0f}) {
        SceneObject& object = Box(parent, name, centre, size);
        object.AddComponent<engine::Image>();
        Button& button = object.AddComponent<Button>();
        // The name is captured by value because the handler outlives this call; clicks_ then
        // records which button was clicked and in what order.
        button.onClick.AddAuthored([this, name] { clicks_.push_back(name); });
        return button;
    }

    // Leaves the event system and a fresh, empty canvas.
    void ClearUI() {
        // The event system has to survive, since events_ keeps pointing at it. Everything else
        // goes, including the object canvas_ points at, so references to earlier UI are dead after
        // this call.
        for (SceneObject* root : scene().Roots()) {
            if (root != &events_->gameObject()) {
                scene().Destroy(*root);
            }
        }
        // A frame passes with the old UI destroyed before the new canvas is made; clicks_ is
        // emptied after it so that nothing from the previous case is left over.
        Frames(1);
        clicks_.clear();
        canvas_ = &Canvas("canvas", 0);
    }

    // One sample per frame: down on path[0], through the rest, up at the end.
    void Stroke(const std::vector<glm::vec2>& path) {
        Frames(1);  // the layout the finger aims at
        fingers_->Drag(path);
    }
    // A path of one point goes down and comes up on the same spot, with no movement in between.
    void Tap(glm::vec2 at) { Stroke({at}); }
    // The colour the last frame drew the object's picture in.
    engine::Color DrawnColour(const SceneObject& object) const {
        // Reads the list built by the latest frame, so a change of tint shows here only after
        // another frame has run.
        for (const engine::UIElement& element : renderer_->drawList().ui) {
            if (element.source == &object) {
                return element.color;
            }
        }
        // FAIL() cannot be used in a function that returns a value, so this records a failure and
        // hands back a default colour; the test carries on.
        ADD_FAILURE() << object.name() << " was not drawn";
        return {};
    }

    engine::FrameRenderer* renderer_ = nullptr;
    std::unique_ptr<engine::GestureDriver> fingers_;
    engine::EventSystem* events_ = nullptr;
    SceneObject* canvas_ = nullptr;
    std::vector<std::string> clicks_;
};

TEST_F(PointerDispatchTest, ATapPressesTheButtonAndClicksItWhenTheFingerComesUp) {
    Button& button = AddButton(*canvas_, "play", {540.0f, 960.0f});
    Frames(1);
    EXPECT_EQ(DrawnColour(button.gameObject()), button.normalTint);

    // Off centre but inside the button, which covers x 390 to 690 and y 860 to 1060.
    const int finger = fingers_->Down({500.0f, 900.0f});
    fingers_->Step();
    EXPECT_TRUE(button.isPressed);
    EXPECT_TRUE(clicks_.empty()) << "a click waits for the finger to come up";
    EXPECT_EQ(DrawnColour(button.gameObject()), button.pressedTint);

    fingers_->Up(finger);
    fingers_->Step();
    EXPECT_EQ(clicks_, (std::vector<std::string>{"play"}));
    EXPECT_FALSE(button.isPressed);
    EXPECT_EQ(events_->currentSelectedGameObject(), &button.gameObject());
    EXPECT_EQ(DrawnColour(button.gameObject()), button.normalTint);

    button.interactable = false;
    Tap({540.0f, 960.0f});
    // The one click is still the one from the first tap; the list was not cleared in between.
    EXPECT_EQ(clicks_.size(), 1u) << "a button that is not interactable takes no click";
    EXPECT_EQ(DrawnColour(button.gameObject()), button.disabledTint);
}

// Each path is measured from where it went down, against the 40 pixel threshold. The wobble ends
// 30 across and 20 up, about 36 pixels away, and still clicks; the slide ends 45 away and does
// not. Going 50 pixels out cancels the click for good, even though the finger returns to its
// start. In the last case the finger moves just 25 pixels but crosses y = 1060, where "play" ends
// and "other" begins, and neither is clicked.
TEST_F(PointerDispatchTest, OnlyAFingerThatStaysPutAndComesUpOnTheButtonClicksIt) {
    AddButton(*canvas_, "play", {540.0f, 960.0f});
    AddButton(*canvas_, "other", {540.0f, 1090.0f}, {300.0f, 60.0f});  // just above "play"
    struct Case {
        const char* what;
        std::vector<glm::vec2> path;
        bool clicks;
    };
    const Case cases[] = {
        {"still", {{540, 960}, {540, 960}}, true},
        {"a wobble within the threshold", {{540, 960}, {560, 975}, {570, 980}}, true},
        {"a slide past the threshold", {{540, 960}, {560, 960}, {585, 960}}, false},
        {"out past the threshold and back", {{540, 960}, {540, 1010}, {540, 960}}, false},
        {"up on the button next to it, within the threshold", {{540, 1050}, {540, 1075}}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        clicks_.clear();
        Stroke(c.path);
        EXPECT_EQ(clicks_.size(), c.clicks ? 1u : 0u);
        if (!clicks_.empty()) {
            EXPECT_EQ(clicks_.front(), "play");
        }
    }
}

TEST_F(PointerDispatchTest, ASwipeReleasesThePressAsSoonAsItPassesTheThreshold) {
    Button& button = AddButton(*canvas_, "play", {540.0f, 960.0f});
    Frames(1);
    const int finger = fingers_->Down({540.0f, 960.0f});
    fingers_->Step();
    ASSERT_TRUE(button.isPressed);
    // 60 pixels to the right is past the threshold but still on the button, which reaches to x =
    // 690. The release is thus due to the distance and not to leaving the button.
    fingers_->MoveTo(finger, {600.0f, 960.0f});
    fingers_->Step();
    EXPECT_FALSE(button.isPressed) << "the finger is still down, but this is no press any more";
    EXPECT_EQ(DrawnColour(button.gameObject()), button.normalTint);
    fingers_->Up(finger);
    fingers_->Step();
    EXPECT_TRUE(clicks_.empty());
}

// Two rules are easy to mix up here: a button that is not interactable still takes the touch and
// shields what is below it, while a slider that is not interactable lets it through. A picture
// lets touches through unless raycastTarget is set, and neither an inactive object nor a canvas
// with an inactive camera stops them.
TEST_F(PointerDispatchTest, TheTopmostTargetUnderTheFingerTakesTheTouch) {
    struct Case {
        const char* what;
        // Builds what lies over (or instead of) the button "below", which sits at the centre.
        std::function<void()> cover;
        // The buttons expected in clicks_; an empty list means the touch was swallowed without a
        // click.
        std::vector<std::string> clicked;
    };
    const glm::vec2 centre{540.0f, 960.0f};
    const glm::vec2 full{1080.0f, 1920.0f};
    // The covers are lambdas because ClearUI replaces canvas_ for each case; they read it when
    // called, after the new canvas and "below" are in place.
    const Case cases[] = {
        {"nothing", [] {}, {"below"}},
        {"a later sibling", [&] { AddButton(*canvas_, "above", centre); }, {"above"}},
        {"a button on a canvas sorted higher",
         [&] { AddButton(Canvas("top", 5), "above", centre); },
         {"above"}},
        {"a backdrop that stops touches",
         [&] {
             Box(*canvas_, "backdrop", centre, full).AddComponent<engine::Image>().raycastTarget =
                 true;
         },
         {}},
        {"a picture that lets touches through",
         [&] { Box(*canvas_, "picture", centre, full).AddComponent<engine::Image>(); },
         {"below"}},
        {"a hidden backdrop",
         [&] {
             SceneObject& backdrop = Box(*canvas_, "backdrop", centre, full);
             backdrop.AddComponent<engine::Image>().raycastTarget = true;
             backdrop.SetActive(false);
         },
         {"below"}},
        {"a button that is not interactable",
         [&] { AddButton(*canvas_, "locked", centre).interactable = false; },
         {}},
        {"a display-only slider",
         [&] {
             Box(*canvas_, "bar", centre, {800.0f, 60.0f})
                 .AddComponent<engine::Slider>()
                 .interactable = false;
         },
         {"below"}},
        {"a button on a canvas whose camera is off",
         [&] {
             SceneObject& top = Canvas("top", 5);
             engine::Camera& camera =
                 scene().CreateObject("cameraObject").AddComponent<engine::Camera>();
             top.GetComponent<engine::Canvas>()->camera = &camera;
             camera.gameObject().SetActive(false);
             AddButton(top, "above", centre);
         },
         {"below"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ClearUI();
        AddButton(*canvas_, "below", centre);
        c.cover();
        Tap(centre);
        EXPECT_EQ(clicks_, c.clicked);
    }
}

TEST_F(PointerDispatchTest, ACanvasSortedHigherIsOnTopHoweverOldItIs) {
    ClearUI();
    // Created before "bottom", so creation order alone would put it underneath; sorting order 5
    // against 1 has to win.
    SceneObject& top = Canvas("top", 5);
    SceneObject& bottom = Canvas("bottom", 1);
    AddButton(bottom, "bottom", {540.0f, 960.0f});
    AddButton(top, "top", {540.0f, 960.0f});
    Tap({540.0f, 960.0f});
    EXPECT_EQ(clicks_, (std::vector<std::string>{"top"}));
}

TEST_F(PointerDispatchTest, ASliderHandleFollowsTheFingerAlongTheSlider) {
    // 800 pixels wide, from x = 140 to x = 940, over the range 0..10.
    auto& slider =
        Box(*canvas_, "volume", {540.0f, 960.0f}, {800.0f, 60.0f}).AddComponent<engine::Slider>();
    slider.SetMaxValue(10.0f);
    std::vector<float> reported;
    slider.onValueChanged.AddAuthored([&](float value) { reported.push_back(value); });

    Frames(1);
    // x = 340 lies 200 of 800 pixels along the slider, a quarter of the range 0..10, hence 2.5.
    const int finger = fingers_->Down({340.0f, 960.0f});
    fingers_->Step();
    EXPECT_FLOAT_EQ(slider.value(), 2.5f) << "the handle jumps to the finger at once";
    fingers_->MoveTo(finger, {345.0f, 980.0f});  // within the threshold it still follows
    fingers_->Step();
    // The finger keeps its hold on the slider after leaving it: the height no longer matters, and
    // x = 1040, 100 pixels beyond the end, is held to the maximum.
    fingers_->MoveTo(finger, {1040.0f, 900.0f});  // past the end, and off the slider
    fingers_->Step();
    EXPECT_FLOAT_EQ(slider.value(), 10.0f);
    fingers_->Up(finger);
    fingers_->Step();
    // 345 is 205 of 800 pixels, which gives 2.5625. Lifting the finger leaves the value at 10 and
    // reports nothing more.
    EXPECT_EQ(reported, (std::vector<float>{2.5f, 2.5625f, 10.0f}));
}

// A view 600 pixels high over a column of twelve 150-pixel rows (1800 pixels): 1200 pixels to
// scroll. Row buttons count their clicks.
class ScrollViewDragTest : public PointerDispatchTest {
protected:
    ScrollViewDragTest() {
        SceneObject& viewObject = Box(*canvas_, "view", {540.0f, 960.0f}, {600.0f, 600.0f});
        view_ = &viewObject.AddComponent<engine::ScrollView>();
        SceneObject& content = scene().CreateUIObject("content", &viewObject.transform());
        engine::RectTransform& rect = *content.rectTransform();
        // Anchored and pivoted at the view's top edge, so the content grows downwards as the rows
        // are added. Its width comes from the anchors; its height starts at zero and is set by the
        // layout group through resizeToFit.
        rect.anchorMin = {0.0f, 1.0f};
        rect.anchorMax = {1.0f, 1.0f};
        rect.pivot = {0.5f, 1.0f};
        rect.sizeDelta = {0.0f, 0.0f};
        auto& rows = content.AddComponent<engine::LayoutGroup>();
        rows.axis = engine::LayoutGroup::Axis::Vertical;
        rows.resizeToFit = true;
        view_->content = &rect;
        for (int i = 0; i < 12; ++i) {
            // The positions are all the same on purpose: the layout group stacks the rows, which
            // is why the test needs frames before it touches them.
            AddButton(content, "row" + std::to_string(i), {300.0f, 0.0f}, {600.0f, 150.0f});
        }
        Frames(2);  // rows arranged, then laid out
    }
    // A drag `dy` pixels up from the middle of the view, resting for `rest` seconds before it
    // lifts.
    void DragUp(float dy, double seconds, double rest) {
        // The speed follows from distance and time: 300 pixels in 0.3 seconds is 1000 pixels per
        // second. Resting repeats the last point once per frame at 60 frames per second, so 0.2
        // seconds adds 12 samples and 0 adds none.
        std::vector<glm::vec2> path = fingers_->SwipePath(
            {540.0f, 960.0f}, {540.0f, 960.0f + dy}, std::abs(dy) / static_cast<float>(seconds));
        path.insert(path.end(), static_cast<std::size_t>(rest * 60.0), path.back());
        Stroke(path);
    }
    engine::ScrollView* view_ = nullptr;
};

TEST_F(ScrollViewDragTest, TheContentFollowsTheFingerAndARowUnderItIsNotClicked) {
    ASSERT_FLOAT_EQ(view_->ScrollablePixels({1080.0f, 1920.0f}), 1200.0f);
    // The list starts at its top, position 1. Moving 300 of the 1200 scrollable pixels takes off
    // 0.25.
    DragUp(300.0f, 0.3, 0.2);
    EXPECT_NEAR(view_->verticalNormalizedPosition(), 0.75f, 1e-4f)
        << "the row under the finger stayed under it";
    EXPECT_FLOAT_EQ(view_->velocity(), 0.0f) << "a finger that rested throws nothing";
    Frames(30);
    EXPECT_NEAR(view_->verticalNormalizedPosition(), 0.75f, 1e-4f);
    EXPECT_TRUE(clicks_.empty());

    Tap({540.0f, 960.0f});  // a plain tap on the scrolled list clicks the row now under it
    // The view's middle is 300 pixels below its top, and 300 more are scrolled away: 600 pixels
    // down the content, on the edge where row3 (450 to 600) meets row4.
    EXPECT_EQ(clicks_, (std::vector<std::string>{"row3"}));
}

TEST_F(ScrollViewDragTest, AFlingGlidesOnSlowsDownAndStopsAtTheEnd) {
    DragUp(200.0f, 0.1, 0.0);
    const float released = view_->verticalNormalizedPosition();
    const float thrown = view_->velocity();
    EXPECT_GT(thrown, 1000.0f);
    Frames(10);
    EXPECT_LT(view_->verticalNormalizedPosition(), released) << "it glides on";
    Frames(300);
    EXPECT_FLOAT_EQ(view_->velocity(), 0.0f) << "and comes to rest";
    const float rested = view_->verticalNormalizedPosition();
    // Above zero means the glide died down by itself; at zero the end of the list could have
    // stopped it, and the damping check below would prove nothing.
    EXPECT_GT(rested, 0.0f);
    // Damped: the glide is shorter than its first speed would carry the list in 0.6 seconds.
    EXPECT_LT((released - rested) * 1200.0f, thrown * 0.6f);

    // A touch stops a glide where it is.
    DragUp(200.0f, 0.1, 0.0);
    Frames(3);
    Tap({540.0f, 960.0f});
    const float stopped = view_->verticalNormalizedPosition();
    Frames(30);
    EXPECT_FLOAT_EQ(view_->verticalNormalizedPosition(), stopped);

    // However hard it is thrown, the list stops at its end.
    for (int i = 0; i < 3; ++i) {
        DragUp(500.0f, 0.1, 0.0);
    }
    Frames(300);
    EXPECT_FLOAT_EQ(view_->verticalNormalizedPosition(), 0.0f);
    // Far more than the 1200 pixels there are, so the position has to be held at 1, the top. The
    // rest before lifting leaves no throw behind.
    DragUp(-5000.0f, 0.2, 0.2);
    EXPECT_FLOAT_EQ(view_->verticalNormalizedPosition(), 1.0f);
    EXPECT_TRUE(clicks_.size() == 1u) << "only the tap that stopped the glide clicked a row";
}

TEST_F(PointerDispatchTest, ASnapScrollerSettlesOnTheNearestItemAfterADrag) {
    SceneObject& stripView = Box(*canvas_, "cards", {540.0f, 960.0f}, {800.0f, 400.0f});
    SceneObject& content = Box(stripView, "content", {0.0f, 200.0f}, {1000.0f, 400.0f});
    for (int i = 0; i < 5; ++i) {
        // Cards are 180 wide in slots of 200, matching itemWidth, with centres at 100, 300, 500
        // and so on.
        Box(content, "card" + std::to_string(i), {100.0f + 200.0f * i, 200.0f}, {180.0f, 380.0f});
    }
    auto& snap = stripView.AddComponent<engine::SnapScroller>();
    snap.content = content.rectTransform();
    snap.itemWidth = 200.0f;
    snap.startMovement = {0, engine::SnapScroller::Transition::Animate, 0.2f};
    // Lets the opening movement finish, so that the first drag starts from a settled item 0.
    Frames(30);
    ASSERT_EQ(snap.currentItem(), 0);

    struct Case {
        float dx;
        int settlesOn;
    };
    // From item 0: 1.3 items to the left is nearest to item 1; then 0.8 more makes 2.1.
    for (const Case c : {Case{-260.0f, 1}, Case{-160.0f, 2}, Case{90.0f, 2}, Case{-2000.0f, 4}}) {
        SCOPED_TRACE(c.dx);
        // Each drag starts from the item the last one settled on, at 200 pixels per item. From
        // item 1, 160 pixels left reaches 1.8 and settles on 2; 90 pixels right reaches 1.55 and
        // returns to 2; 2000 left would be ten items further and is held to the last, item 4.
        Stroke(fingers_->SwipePath({540.0f, 960.0f}, {540.0f + c.dx, 960.0f}, 1500.0f));
        EXPECT_TRUE(snap.isMoving());
        Frames(30);
        EXPECT_FALSE(snap.isMoving());
        EXPECT_EQ(snap.currentItem(), c.settlesOn);
        EXPECT_FLOAT_EQ(content.rectTransform()->anchoredPosition.x, snap.OffsetOf(c.settlesOn));
    }
}

}  // namespace
