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
    void JudgeLiftedStroke();
    bool CheckDiagonals(float dX, float dY, float threshold);
    bool CheckStraight(float dX, float dY, float threshold);
    void ForgetFinger() { _currentFingerId = -1; }

    bool DetectCircle();
    void SampleCircle();
    void AddCircleSample(const glm::vec2& position);
    void ResetCircle();
};

}  // namespace Trickfield
