#pragma once

#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Event.h"
#include "engine/input/InputSnapshot.h"
#include "engine/runtime/PerEngine.h"
#include "engine/scene/Component.h"
#include "engine/ui/UIRect.h"
#include "game/core/AllEnums.h"

namespace engine {
class Camera;
class SceneObject;
}  // namespace engine

namespace Trickfield {

// Turns the player's touches into the game's gestures: eight swipe directions, a circle and a
// tap. What the gameplay waits for (`expectedInput`) picks the recogniser that runs; each gesture
// recognised goes out through `InputEvent`. A trail effect follows the finger while a gesture is
// awaited.
class SwipeController : public engine::Component {
public:
    // Kept by the running engine, so each run of the game starts waiting for nothing.
    static inline engine::PerEngineEvent<InputAction> InputEvent;
    static inline engine::PerEngine<InputAction> expectedInput{InputAction::none};

    engine::SceneObject* swipeParticleEffect = nullptr;
    engine::Camera* maincam = nullptr;
    float moveCmToActive = 0.3f;
    float _sensitivity = 1.0f;
    int _currentFingerId = -1;
    engine::Touch t;
    glm::vec3 _v_startPosition{0.0f};
    float dpc = 0.0f;
    glm::vec3 _lastTouchPosition{0.0f};
    bool checkInvalidBounds = false;
    engine::UIRect _invalidRect;
    std::vector<glm::vec2> gestureDetector;
    glm::vec2 gestureSum{0.0f};
    float gestureLength = 0.0f;
    int gestureCount = 0;
    int numOfCircleToShow = 1;

    // The distance, in pixels, a straight swipe has to travel.
    float StraightSwipeDistance() const;
    // How much the diagonal swipes' pixel distances are stretched on this screen: 1 at the
    // density they were tuned for, more on denser screens, so a diagonal asks for the same
    // finger travel on every phone.
    float DiagonalScale() const;

    // The density, in the recognizer's pixels per centimetre, at which the diagonal distances
    // below are the pixel counts given (440 dots per inch).
    static constexpr float kDiagonalTuningDpc = 200.0f;
    // Both axes must be past this before a stroke can count as diagonal.
    static constexpr float kDiagonalBox = 50.0f;
    // The travel on each axis that reports a diagonal; down-right asks for less downward travel.
    static constexpr float kDiagonalTravel = 100.0f;
    static constexpr float kDownRightDrop = 40.0f;

    // Distance in front of the camera at which the trail effect follows the finger.
    static constexpr float kTrailDistance = 15.0f;
    // Room for the circle detector's samples, reserved once so sampling does not allocate.
    static constexpr std::size_t kCircleSampleCapacity = 1024;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    bool Paused() const;
    void UpdateTrail();
    void ShowTrail(bool shown);
    void Report(InputAction action);

    void TrackSwipe();
    // Judges the path from the last position seen to `p` at closely spaced points, so the
    // gesture does not depend on how far the finger got between two frames.
    void FollowPathTo(const glm::vec3& p);
    bool JudgeAt(const glm::vec2& position);
    void JudgeLiftedStroke();
    bool CheckDiagonals(float dX, float dY);
    bool CheckStraight(float dX, float dY, float threshold);
    void ForgetFinger() { _currentFingerId = -1; }

    bool DetectCircle();
    void SampleCircle();
    void AddCircleSample(const glm::vec2& position);
    void ResetCircle();
};

}  // namespace Trickfield
