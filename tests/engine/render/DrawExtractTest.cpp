// The frame's UI layout and the draw list it is turned into, on small hand-built scenes.
#include <cmath>
#include <memory>

#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "engine/fx/ParticleEffect.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RecordingBackend.h"
#include "engine/render/RigRenderer.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/Camera.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UIRect.h"

namespace engine {
namespace {

// Builds small scenes of cameras, canvases, boxes, meshes, particles and rigs, runs frames through
// the engine and checks the draw list that comes out. The fixture adds a FrameRenderer to the
// engine's frame passes with a RecordingBackend behind it, so the tests read the last list through
// backend_->last() and find UI elements by the object they came from. A change to the scene shows
// in the list only after Frames has run. UI positions are in screen pixels with y growing upwards,
// and tests that set no screen size work out their numbers for 1080 x 1920.
class DrawExtractTest : public EngineFixture {
protected:
    // The raw pointer is taken before the backend moves into the renderer, and the renderer into
    // the engine. From then on backend_ only observes an object owned elsewhere, so it must not be
    // used once its owner is gone.
    DrawExtractTest() {
        auto recording = std::make_unique<RecordingBackend>();
        backend_ = recording.get();
        engine_->AddFramePasses(std::make_unique<FrameRenderer>(*engine_, std::move(recording)));
    }

    // Changes the platform's next state, so it has to come before the Frames call that is meant to
    // see the new size.
    void Screen(int width, int height) {
        platform_->next().screenWidth = width;
        platform_->next().screenHeight = height;
    }

    // The canvas gets no camera here, so it shows whichever cameras are on. A test that wants one
    // sets it afterwards.
    SceneObject& MakeCanvas(int order = 0) {
        SceneObject& object = scene().CreateUIObject("canvas");
        object.AddComponent<Canvas>().sortingOrder = order;
        return object;
    }

    // A box anchored at a point of its parent, `size` canvas units large.
    SceneObject& Box(SceneObject& parent, const char* name, glm::vec2 anchor, glm::vec2 size) {
        SceneObject& object = scene().CreateUIObject(name, &parent.transform());
        RectTransform& rect = *object.rectTransform();
        // With both anchors on one point the box does not stretch with its parent, so sizeDelta is
        // its whole size.
        rect.anchorMin = rect.anchorMax = anchor;
        rect.sizeDelta = size;
        return object;
    }

    // Gives the first element that came from the object, or null when the last list holds none, as
    // for a row scrolled out of view or a canvas whose camera is off. The pointer leads into the
    // recorded list, so fetch it again after running more frames.
    const UIElement* ElementOf(const SceneObject& object) const {
        for (const UIElement& element : backend_->last().ui) {
            if (element.source == &object) {
                return &element;
            }
        }
        return nullptr;
    }

    RecordingBackend* backend_ = nullptr;
};

TEST_F(DrawExtractTest, CanvasScalesTheReferenceLayoutToFitEveryScreen) {
    SceneObject& canvas = MakeCanvas();
    SceneObject& topRight = Box(canvas, "topRight", {1.0f, 1.0f}, {100.0f, 100.0f});
    topRight.AddComponent<Image>();
    struct Case {
        int width, height;
        float scale;
    };
    // The scale is the smaller of width / 1080 and height / 1920, so the whole reference layout
    // fits. At 1170 x 2532 the ratios are 1.083 and 1.319 and the width decides; at 1536 x 2048
    // they are 1.422 and 1.067 and the height decides. The other two cases have the reference
    // shape, where both ratios agree.
    for (const Case& c : {Case{1080, 1920, 1.0f}, Case{1170, 2532, 1170.0f / 1080.0f},
                          Case{1536, 2048, 2048.0f / 1920.0f}, Case{540, 960, 0.5f}}) {
        Screen(c.width, c.height);
        Frames(1);
        const UIElement* element = ElementOf(topRight);
        ASSERT_NE(element, nullptr) << c.width;
        // Anchored to the top-right corner, centred on it, its size scaled with the canvas.
        EXPECT_NEAR(element->rect.max.x, c.width + 50.0f * c.scale, 1e-3f) << c.width;
        // On the 540 x 960 screen the scale is 0.5, so the box reaches 25 pixels past the corner,
        // to x 565 and y 985.
        EXPECT_NEAR(element->rect.max.y, c.height + 50.0f * c.scale, 1e-3f) << c.width;
        EXPECT_NEAR(element->rect.size().x, 100.0f * c.scale, 1e-3f) << c.width;
    }
}

TEST_F(DrawExtractTest, LocalScaleAndTurnCarryChildrenAboutThePivot) {
    SceneObject& canvas = MakeCanvas();
    SceneObject& parent = Box(canvas, "parent", {0.5f, 0.5f}, {400.0f, 400.0f});
    SceneObject& child = Box(parent, "child", {0.5f, 1.0f}, {100.0f, 100.0f});
    child.AddComponent<Image>();
    // The parent shrinks about its centre at (540, 960), so the child's offset and its size both
    // halve: its centre comes to y 1060, its height to 50 and its lower edge to 1035.
    parent.transform().localScale = {0.5f, 0.5f, 1.0f};
    Frames(1);
    // The child sat on the parent's top edge, 200 above the centre; halved, 100 above it.
    EXPECT_NEAR(ElementOf(child)->rect.min.y, 960.0f + 100.0f - 25.0f, 1e-3f);
    EXPECT_NEAR(ElementOf(child)->rect.size().x, 50.0f, 1e-3f);

    // The scale is put back first so that the turn is tested alone, with the child's full offset
    // of 200.
    parent.transform().localScale = glm::vec3(1.0f);
    parent.transform().SetLocalEulerAngles({0.0f, 0.0f, 90.0f});
    Frames(1);
    // A quarter turn counter-clockwise takes the top edge to the left.
    const UIElement& turned = *ElementOf(child);
    // The middle of the rectangle shows where the turn carried the child, from (540, 1160) to
    // (340, 960). The child's own turn is read separately from rotation, in radians.
    const glm::vec2 centre = (turned.rect.min + turned.rect.max) * 0.5f;
    EXPECT_NEAR(centre.x, 540.0f - 200.0f, 1e-2f);
    EXPECT_NEAR(centre.y, 960.0f, 1e-2f);
    EXPECT_NEAR(turned.rotation, 1.5707963f, 1e-4f);
}

TEST_F(DrawExtractTest, ScrollViewClipsItsContentAndRowsOutsideAreNotDrawn) {
    SceneObject& canvas = MakeCanvas();
    SceneObject& view = Box(canvas, "view", {0.5f, 0.5f}, {400.0f, 400.0f});
    ScrollView& scroll = view.AddComponent<ScrollView>();
    SceneObject& content = Box(view, "content", {0.5f, 1.0f}, {400.0f, 1000.0f});
    // With its pivot on the top edge the content hangs from the top of the view. The view covers y
    // 760 to 1160, so the content runs from 1160 down to 160.
    content.rectTransform()->pivot = {0.5f, 1.0f};
    scroll.content = content.rectTransform();
    SceneObject& first = Box(content, "first", {0.5f, 1.0f}, {400.0f, 100.0f});
    // The row's centre lies 50 below the content's top edge, so it fills y 1060 to 1160, inside
    // the view.
    first.rectTransform()->anchoredPosition = {0.0f, -50.0f};
    first.AddComponent<Image>();
    SceneObject& last = Box(content, "last", {0.5f, 0.0f}, {400.0f, 100.0f});
    // The same at the bottom edge: this row covers y 160 to 260, wholly below the view's lower
    // edge at 760.
    last.rectTransform()->anchoredPosition = {0.0f, 50.0f};
    last.AddComponent<Image>();

    Frames(1);
    ASSERT_NE(ElementOf(first), nullptr);
    // The clip is the view's rectangle, 400 x 400 around (540, 960), not the row's own.
    EXPECT_EQ(ElementOf(first)->clip.min, glm::vec2(340.0f, 760.0f));
    EXPECT_EQ(ElementOf(first)->clip.max, glm::vec2(740.0f, 1160.0f));
    EXPECT_EQ(ElementOf(last), nullptr) << "the last row lies below the view";

    // Position 0 is the bottom end of the scroll: the content moves up by 600 until its lower edge
    // meets the view's at 760. The last row then covers y 760 to 860, and the first 1660 to 1760,
    // above the view.
    scroll.SetVerticalNormalizedPosition(0.0f);
    Frames(1);
    EXPECT_EQ(ElementOf(first), nullptr);
    ASSERT_NE(ElementOf(last), nullptr);
    EXPECT_FLOAT_EQ(ElementOf(last)->rect.min.y, 760.0f);
    // Hit testing reads the same placement.
    EXPECT_FALSE(UIRect::ShowsPoint(first, {1080.0f, 1920.0f}, {540.0f, 1100.0f}));
    // This point lies in the last row's new place. The point asked of the first row was inside it
    // before the scroll, so a stale placement would fail there.
    EXPECT_TRUE(UIRect::ShowsPoint(last, {1080.0f, 1920.0f}, {540.0f, 800.0f}));
}

TEST_F(DrawExtractTest, CanvasesDrawInSortingOrderAndOnlyWhileTheirCameraIsOn) {
    SceneObject& eye = scene().CreateObject("eye");
    Camera& world = eye.AddComponent<Camera>();
    SceneObject& menuEye = scene().CreateObject("menuEye");
    Camera& menu = menuEye.AddComponent<Camera>();
    menu.depth = 1;
    menu.drawsWorld = false;

    // Made in the opposite order to their sorting values, so creation order alone would not give
    // the expected list.
    SceneObject& front = MakeCanvas(5);
    SceneObject& back = MakeCanvas(0);
    back.GetComponent<Canvas>()->camera = &menu;
    front.AddComponent<Image>();
    back.AddComponent<Image>();
    SceneObject& nested = Box(back, "nested", {0.5f, 0.5f}, {10.0f, 10.0f});
    // This canvas sorts by its own order, apart from its parent: 0, 5, 9 puts the front canvas
    // between the two. It sets no camera of its own, yet disappears with its parent's camera
    // below.
    nested.AddComponent<Canvas>().sortingOrder = 9;
    nested.AddComponent<Image>();

    Frames(1);
    const DrawList& list = backend_->last();
    // The menu camera clears over the world camera, which is left out.
    ASSERT_EQ(list.views.size(), 1u);
    EXPECT_FALSE(list.views[0].drawsWorld);
    ASSERT_EQ(list.canvases.size(), 3u);
    EXPECT_EQ(list.canvases[0].source, &back);
    // The number is an index into list.views, and -1 marks a canvas without a camera.
    EXPECT_EQ(list.canvases[0].view, 0);
    EXPECT_EQ(list.canvases[1].source, &front);
    EXPECT_EQ(list.canvases[1].view, -1);
    EXPECT_EQ(list.canvases[2].source, &nested);

    menuEye.SetActive(false);
    Frames(1);
    ASSERT_EQ(backend_->last().views.size(), 1u);
    EXPECT_TRUE(backend_->last().views[0].drawsWorld);
    EXPECT_EQ(ElementOf(back), nullptr);
    EXPECT_EQ(ElementOf(nested), nullptr);
    EXPECT_NE(ElementOf(front), nullptr);
    (void)world;
}

TEST_F(DrawExtractTest, ImagesCarryFillAndButtonStatesAndTextBecomesGlyphs) {
    SceneObject& canvas = MakeCanvas();
    SceneObject& ring = Box(canvas, "ring", {0.5f, 0.5f}, {100.0f, 100.0f});
    Image& image = ring.AddComponent<Image>();
    image.fillMethod = Image::FillMethod::Radial;
    image.SetFillAmount(0.25f);
    SceneObject& buttonObject = Box(canvas, "button", {0.5f, 0.2f}, {300.0f, 100.0f});
    buttonObject.AddComponent<Image>().color = {0.2f, 0.4f, 0.8f, 1.0f};
    Button& button = buttonObject.AddComponent<Button>();
    SceneObject& text = Box(canvas, "text", {0.5f, 0.8f}, {400.0f, 100.0f});
    TextLabel& label = text.AddComponent<TextLabel>();
    label.SetText("Go on");
    label.fontSize = 40.0f;

    Frames(1);
    EXPECT_EQ(ElementOf(ring)->fill, FillMode::Radial);
    EXPECT_FLOAT_EQ(ElementOf(ring)->fillAmount, 0.25f);
    // Kept as a copy, because the enabled colour is compared with the one drawn a frame later.
    const Color normal = ElementOf(buttonObject)->color;
    button.interactable = false;
    Frames(1);
    EXPECT_LT(ElementOf(buttonObject)->color.b, normal.b) << "a disabled button is greyed";

    int glyphs = 0;
    // One label makes several elements with the same source, and ElementOf would find only the
    // first, so they are counted here.
    for (const UIElement& element : backend_->last().ui) {
        if (element.source == &text) {
            EXPECT_EQ(element.kind, UIElement::Kind::Glyph);
            ++glyphs;
        }
    }
    EXPECT_EQ(glyphs, 4) << "the space draws nothing";
}

TEST_F(DrawExtractTest, WorldDrawsMeshesAndLiveParticlesOfActiveObjectsOnly) {
    scene().CreateObject("eye").AddComponent<Camera>();
    SceneObject& box = scene().CreateObject("box");
    auto mesh = std::make_shared<Mesh>();
    mesh->vertices.resize(3);
    mesh->indices = {0, 1, 2};
    box.AddComponent<MeshRenderer>().mesh = mesh;
    box.transform().localPosition = {1.0f, 2.0f, 3.0f};
    SceneObject& sparks = scene().CreateObject("sparks");
    ParticleEffect& effect = sparks.AddComponent<ParticleEffect>();
    effect.settings.burst = 10;

    Frames(1);
    ASSERT_EQ(backend_->last().meshes.size(), 1u);
    // Column 3 of the matrix holds the translation, so [3][2] is the z of localPosition.
    EXPECT_FLOAT_EQ(backend_->last().meshes[0].world[3][2], 3.0f);
    EXPECT_TRUE(backend_->last().particles.empty()) << "nothing plays yet";

    effect.Play();
    Frames(1);
    ASSERT_EQ(backend_->last().particles.size(), 1u);
    // The burst arrives as one entry with a count of 10, not as ten entries.
    EXPECT_EQ(backend_->last().particles[0].count, 10u);

    box.SetActive(false);
    Frames(1);
    EXPECT_TRUE(backend_->last().meshes.empty());
}

TEST_F(DrawExtractTest, RigKeepsEveryPartInPlaceAndMarksThoseOfHiddenObjects) {
    scene().CreateObject("eye").AddComponent<Camera>();
    SceneObject& horse = scene().CreateObject("horse");
    horse.transform().localPosition = {10.0f, 0.0f, 0.0f};
    SceneObject& body = scene().CreateObject("body", &horse.transform());
    SceneObject& leg = scene().CreateObject("leg", &body.transform());
    leg.transform().localPosition = {0.0f, -1.0f, 0.0f};
    SceneObject& tail = scene().CreateObject("tail", &body.transform());
    auto mesh = std::make_shared<Mesh>();
    mesh->vertices.resize(9);
    for (std::uint32_t i = 0; i < 9; ++i) {
        // Integer division gives vertices 0 to 2 to part 0, 3 to 5 to part 1 and 6 to 8 to part 2,
        // matching the order of rig.parts below.
        mesh->vertices[i].part = i / 3;
        mesh->indices.push_back(i);
    }
    RigRenderer& rig = horse.AddComponent<RigRenderer>();
    rig.mesh = mesh;
    rig.parts = {{&body, {true, 0.0f}, Color::White()},
                 {&leg, {false, 1.0f}, {1.0f, 0.0f, 0.0f, 1.0f}},
                 {&tail, {}, Color::White()}};

    Frames(1);
    const DrawList& drawn = backend_->last();
    ASSERT_EQ(drawn.rigs.size(), 1u);
    EXPECT_EQ(drawn.rigs[0].mesh, mesh.get());
    ASSERT_EQ(drawn.rigs[0].partCount, 3u);
    // The parts of a list's rigs lie in one array, where a rig marks its stretch with firstPart
    // and partCount.
    const DrawRigPart* parts = &drawn.rigParts[drawn.rigs[0].firstPart];
    // Offsets add up along the chain: 10 in x from the horse, nothing from the body and -1 in y
    // from the leg itself.
    EXPECT_FLOAT_EQ(parts[1].world[3][0], 10.0f);
    EXPECT_FLOAT_EQ(parts[1].world[3][1], -1.0f) << "the leg's place in the world";
    EXPECT_FALSE(parts[1].material.lit);
    EXPECT_EQ(parts[1].tint.g, 0.0f);
    EXPECT_TRUE(parts[0].visible && parts[1].visible && parts[2].visible);

    // A hidden joint hides what hangs from it; a destroyed one reads as hidden, the rest stays.
    leg.SetActive(false);
    scene().Destroy(tail);
    Frames(2);
    ASSERT_EQ(backend_->last().rigs.size(), 1u);
    // Looked up again, since the earlier pointer was taken from the list of an earlier frame.
    parts = &backend_->last().rigParts[backend_->last().rigs[0].firstPart];
    EXPECT_TRUE(parts[0].visible);
    EXPECT_FALSE(parts[1].visible);
    EXPECT_FALSE(parts[2].visible);

    horse.SetActive(false);
    Frames(1);
    // Hiding the object that carries the rig drops the rig and its parts altogether, unlike a
    // hidden joint, which keeps its slot.
    EXPECT_TRUE(backend_->last().rigs.empty());
    EXPECT_TRUE(backend_->last().rigParts.empty());
}

}  // namespace
}  // namespace engine
