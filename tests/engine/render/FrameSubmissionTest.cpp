// Which frames reach the render backend: only those that show something new.
#include <functional>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "engine/fx/ParticleEffect.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RecordingBackend.h"
#include "engine/scene/Camera.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"

namespace engine {
namespace {

// Counts how many frames reach the backend while a small scene stands still or changes. The
// constructor builds a camera, a mesh, a panel and a label and runs one frame, so the tests start
// with that first submission already made. They then make a change through the kept pointers and
// measure with SubmittedOver how many of the following frames were handed on. A change is expected
// to cost one submission and then silence, while live particles cost one in every frame.
class FrameSubmissionTest : public EngineFixture {
protected:
    // Both raw pointers are taken before their owners are moved away: the backend goes into the
    // renderer and the renderer into the engine. The closing Frames call uses up the submission
    // that the new scene causes, so later counts start from a still picture.
    FrameSubmissionTest() {
        auto recording = std::make_unique<RecordingBackend>();
        backend_ = recording.get();
        auto renderer = std::make_unique<FrameRenderer>(*engine_, std::move(recording));
        renderer_ = renderer.get();
        engine_->AddFramePasses(std::move(renderer));

        scene().CreateObject("eye").AddComponent<Camera>();
        SceneObject& box = scene().CreateObject("box");
        mesh_ = std::make_shared<Mesh>();
        mesh_->vertices.resize(3);
        mesh_->indices = {0, 1, 2};
        box.AddComponent<MeshRenderer>().mesh = mesh_;
        box_ = &box;
        SceneObject& canvas = scene().CreateUIObject("canvas");
        canvas.AddComponent<Canvas>();
        SceneObject& panel = scene().CreateUIObject("panel", &canvas.transform());
        image_ = &panel.AddComponent<Image>();
        SceneObject& text = scene().CreateUIObject("text", &canvas.transform());
        label_ = &text.AddComponent<TextLabel>();
        label_->SetText("10:00");
        panel_ = &panel;
        Frames(1);
    }

    // Frames the backend was given over `frames` more frames.
    std::int64_t SubmittedOver(int frames) {
        // The backend's counter runs on from the fixture's first frame, so only the difference
        // belongs to these frames.
        const std::int64_t before = backend_->frames();
        Frames(frames);
        return backend_->frames() - before;
    }

    RecordingBackend* backend_ = nullptr;
    FrameRenderer* renderer_ = nullptr;
    std::shared_ptr<Mesh> mesh_;
    SceneObject* box_ = nullptr;
    SceneObject* panel_ = nullptr;
    Image* image_ = nullptr;
    TextLabel* label_ = nullptr;
};

TEST_F(FrameSubmissionTest, StillSceneSubmitsOnlyItsFirstFrame) {
    EXPECT_EQ(backend_->frames(), 1);
    EXPECT_EQ(SubmittedOver(120), 0) << "two seconds of nothing changing";
    EXPECT_FALSE(renderer_->submittedThisFrame());
    // The list the renderer keeps is still this frame's, for whoever reads it.
    EXPECT_EQ(renderer_->drawList().meshes.size(), 1u);
}

TEST_F(FrameSubmissionTest, EachKindOfChangeSubmitsOneFrame) {
    struct Case {
        std::string what;
        std::function<void()> change;
    };
    // The changes run in this order on one scene and add up. The box is hidden before it is shown,
    // since showing a visible box would change nothing, and it is visible again by the time its
    // mesh is rebuilt.
    const Case cases[] = {
        {"a moved object", [this] { box_->transform().localPosition.x += 1.0f; }},
        {"a hidden object", [this] { box_->SetActive(false); }},
        {"a shown object", [this] { box_->SetActive(true); }},
        // The fixed-pitch font of tests draws every character as the same box: a new length shows.
        {"a new text", [this] { label_->SetText("9:59"); }},
        {"a new colour",
         [this] {
             image_->color = Color{0.5f, 0.5f, 0.5f, 1.0f};
         }},
        {"a new fill", [this] { image_->SetFillAmount(0.5f); }},
        {"a moved panel", [this] { panel_->rectTransform()->anchoredPosition.y += 3.0f; }},
        {"a rebuilt mesh",
         [this] {
             // The box's MeshRenderer shares this mesh, so the edit needs no new assignment. The
             // revision is raised together with the new vertex data.
             mesh_->vertices[1].position.x = 2.0f;
             ++mesh_->revision;
         }},
        {"a new screen size", [this] { platform_->next().screenWidth += 10; }},
        {"a redraw asked for", [this] { renderer_->RequestRedraw(); }},
    };
    for (const Case& c : cases) {
        c.change();
        EXPECT_EQ(SubmittedOver(1), 1) << c.what;
        // The quiet frames show that a change is spent after one submission, and they leave a
        // still picture for the next case.
        EXPECT_EQ(SubmittedOver(30), 0) << "after " << c.what;
    }
    // Writing the same values again changes nothing on the screen.
    label_->SetText("9:59");
    // Both values were already set by the cases above, so a setter call alone must not count as a
    // change.
    image_->SetFillAmount(0.5f);
    EXPECT_EQ(SubmittedOver(1), 0);
}

TEST_F(FrameSubmissionTest, LiveParticlesSubmitEveryFrameAndTheirEndOnce) {
    SceneObject& sparks = scene().CreateObject("sparks");
    ParticleEffect& effect = sparks.AddComponent<ParticleEffect>();
    effect.settings.burst = 10;
    // This frame is left uncounted, so anything that adding the object causes stays out of the ten
    // below.
    Frames(1);
    EXPECT_EQ(SubmittedOver(10), 0) << "an effect that does not play";
    effect.Play();
    EXPECT_EQ(SubmittedOver(10), 10);
    // The effect is hidden while still playing. One frame has to go out to clear the particles
    // from the screen, and the other nine show nothing new.
    sparks.SetActive(false);
    EXPECT_EQ(SubmittedOver(10), 1) << "the frame without them, then nothing";
}

}  // namespace
}  // namespace engine
