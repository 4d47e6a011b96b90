/*
 * Turns each frame's touch or mouse state into gestures: unless the game is paused, Update moves
 * the trail and then runs a tap check, the circle detector or the swipe tracker, whichever the
 * awaited input selects. A swipe passes from TrackSwipe through FollowPathTo and JudgeAt to the
 * diagonal or straight check, and a recognised one ends in Report and ForgetFinger. A circle is
 * gathered point by point in gestureDetector and measured as a whole. Start has to run before
 * swipes are judged, because their pixel thresholds scale with the dpc it sets.
 */
#include "game/input/SwipeController.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <glm/geometric.hpp>

#include "engine/core/Log.h"
#include "engine/core/NumberText.h"
#include "engine/input/Input.h"
#include "engine/scene/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/core/GameManager.h"

namespace Trickfield {

namespace {

// True when the movement is more sideways than up or down. No movement at all counts as not
// sideways, which sends it to the vertical checks where it reports nothing.
bool MostlySideways(float dX, float dY) {
    if (dX == 0.0f) {
        return false;
    }
    return std::fabs(dY) / std::fabs(dX) < 1.0f;
}

// Positions of the tracker are kept in 3D with z at 0.
glm::vec3 ScreenPoint(const glm::vec2& position) {
    return {position.x, position.y, 0.0f};
}

}  // namespace

// A higher sensitivity shortens the swipe. With dpc 200, moveCmToActive 0.3 and sensitivity 1 the
// distance is 2 * 200 * 0.3 * 1 = 120 pixels.
float SwipeController::StraightSwipeDistance() const {
    return 2.0f * dpc * moveCmToActive * (2.0f - _sensitivity);
}

float SwipeController::DiagonalScale() const {
    return dpc / kDiagonalTuningDpc;
}

void SwipeController::Awake() {
    // Clearing the vector keeps this capacity, so the room is reused for every later circle.
    gestureDetector.reserve(kCircleSampleCapacity);
}

void SwipeController::Start() {
    // Replaces any value set earlier, so the sensitivity factor in StraightSwipeDistance starts
    // out as 1.
    _sensitivity = 1.0f;
    const float dpi = input().dpi();
    log().Debug("Screen heigth: " + std::to_string(input().screenHeight()) + "        " +
                engine::ShortestText(dpi));
    // Deliberately 2.2 rather than 2.54 per inch: the swipe thresholds were tuned against it.
    if (dpi != 0.0f) {
        dpc = dpi / 2.2f;
    } else {
        // When the density reads 0, the screen width is taken as 20 units: 1080 pixels give a dpc
        // of 54.
        dpc = static_cast<float>(input().screenWidth()) / 20.0f;
    }
    log().Debug("DPI: " + engine::ShortestText(dpc) +
                "          SwipeTolerance: " + engine::ShortestText(0.007f));
}

void SwipeController::Update() {
    if (Paused()) {
        // Dropping the finger keeps a stroke begun before the pause from being completed after it;
        // the next one needs a new touch.
        ForgetFinger();
        return;
    }
    // Runs before the recognisers so that when Report hides the trail, a pointer press in the same
    // frame cannot show it again.
    UpdateTrail();
    switch (expectedInput) {
        case InputAction::tap:
            if (input().touchCount() > 0) {
                Report(InputAction::tap);
            }
            break;
        case InputAction::swipeCircle:
            if (DetectCircle()) {
                Report(InputAction::swipeCircle);
            }
            break;
        // This also covers none, so swipes are tracked and reported even while no gesture is
        // awaited.
        default:
            TrackSwipe();
            break;
    }
}

bool SwipeController::Paused() const {
    const GameManager* manager = GameManager::GetInstance();
    return manager != nullptr && manager->gameState() == GameState::Pause;
}

void SwipeController::UpdateTrail() {
    // Checked before the early return below, so lifting the finger hides the trail even if the
    // wait ended in mid-stroke.
    if (input().GetPointerUp()) {
        ShowTrail(false);
    }
    if (expectedInput == InputAction::none) {
        return;
    }
    if (input().GetPointerDown()) {
        ShowTrail(true);
    }
    if (input().GetPointer() && swipeParticleEffect != nullptr && maincam != nullptr) {
        swipeParticleEffect->transform().SetPosition(
            maincam->ScreenToWorldPoint(input().pointerPosition(), kTrailDistance));
    }
}

void SwipeController::ShowTrail(bool shown) {
    if (swipeParticleEffect != nullptr) {
        swipeParticleEffect->SetActive(shown);
    }
}

void SwipeController::Report(InputAction action) {
    // With nobody listening the gesture is dropped and the trail stays as it is, though the
    // callers still forget the finger.
    if (!InputEvent.HasSubscribers()) {
        return;
    }
    log().Debug("raising an event : " + std::string(ToString(action)));
    ShowTrail(false);
    InputEvent.Raise(action);
}

// --- Swipes -------------------------------------------------------------------------------------

void SwipeController::TrackSwipe() {
    const engine::Input& in = input();
    if (_currentFingerId == -1 && in.touchCount() > 0) {
        const engine::Touch& first = in.GetTouch(0);
        // Only the starting point is tested; a stroke that begins outside the rectangle may cross
        // it freely.
        const bool excluded = checkInvalidBounds && _invalidRect.Contains(first.position);
        // Requiring a fresh touch means a finger that has already reported a swipe cannot report
        // another until it is lifted and put down again.
        if (first.phase == engine::TouchPhase::Began && !excluded) {
            _currentFingerId = first.fingerId;
            _v_startPosition = ScreenPoint(first.position);
            _lastTouchPosition = _v_startPosition;
        }
    }
    if (_currentFingerId == -1) {
        return;
    }
    if (in.touchCount() == 0) {
        JudgeLiftedStroke();
        return;
    }

    // The finger is looked up by id because its index can change when other fingers come or go. If
    // it is gone while others remain, the stroke waits and is judged once no touch is left.
    const engine::Touch* tracked = nullptr;
    for (std::size_t i = 0; i < in.touchCount(); ++i) {
        if (in.GetTouch(i).fingerId == _currentFingerId) {
            tracked = &in.GetTouch(i);
            break;
        }
    }
    if (tracked == nullptr) {
        return;
    }

    t = *tracked;
    FollowPathTo(ScreenPoint(t.position));
}

void SwipeController::FollowPathTo(const glm::vec3& p) {
    const glm::vec2 from(_lastTouchPosition);
    const glm::vec2 to(p);
    // A few samples per diagonal box width: fine enough that no threshold is stepped over.
    const float spacing = std::max(1.0f, kDiagonalBox * DiagonalScale() / 8.0f);
    // At least one sample is taken, so a resting finger is still judged and the division below is
    // never by zero. At a dpc of 200 the spacing is 6.25 pixels, and a 100 pixel move is judged at
    // 16 points.
    const int samples = std::max(1, static_cast<int>(std::ceil(glm::distance(from, to) / spacing)));
    for (int k = 1; k <= samples; ++k) {
        const float along = static_cast<float>(k) / static_cast<float>(samples);
        if (JudgeAt(from + (to - from) * along)) {
            break;
        }
    }
    _lastTouchPosition = p;
}

bool SwipeController::JudgeAt(const glm::vec2& position) {
    // Positive dX: the finger went left; positive dY: it went down.
    const float dX = _v_startPosition.x - position.x;
    const float dY = _v_startPosition.y - position.y;
    const float box = kDiagonalBox * DiagonalScale();
    // Once both axes leave the box only diagonals are considered, so a slanting stroke is not
    // taken for a straight one while the finger is down.
    if (std::fabs(dY) > box && std::fabs(dX) > box) {
        return CheckDiagonals(dX, dY);
    }
    return CheckStraight(dX, dY, StraightSwipeDistance());
}

void SwipeController::JudgeLiftedStroke() {
    const float dX = _v_startPosition.x - _lastTouchPosition.x;
    const float dY = _v_startPosition.y - _lastTouchPosition.y;
    // Gives a stroke that left the box without becoming a diagonal a last chance as a straight
    // swipe. At a dpc of 200, dX 130 and dY 60 is too flat for a diagonal but passes the 120 pixel
    // distance, so it reports a left swipe.
    CheckStraight(dX, dY, StraightSwipeDistance());
    ForgetFinger();
}

// A diagonal asks for the same travel on both axes (down-right for less downward travel), a
// little short of the straight distance so that a short slanting flick still reads as diagonal.
bool SwipeController::CheckDiagonals(float dX, float dY) {
    const float travel = kDiagonalTravel * DiagonalScale();
    const float drop = kDownRightDrop * DiagonalScale();
    InputAction action = InputAction::none;
    if (dY > travel && dX > travel) {
        action = InputAction::swipeDownLeft;
    } else if (dY < -travel && dX > travel) {
        action = InputAction::swipeUpLeft;
    } else if (dY > drop && dX < -travel) {
        action = InputAction::swipeDownRight;
    } else if (dY < -travel && dX < -travel) {
        action = InputAction::swipeUpRight;
    }
    if (action == InputAction::none) {
        return false;
    }
    Report(action);
    ForgetFinger();
    return true;
}

bool SwipeController::CheckStraight(float dX, float dY, float threshold) {
    InputAction action = InputAction::none;
    // Equal travel on both axes counts as vertical, since the ratio must be below 1.
    if (MostlySideways(dX, dY)) {
        if (dX > threshold) {
            action = InputAction::swipeLeft;
        } else if (dX < -threshold) {
            action = InputAction::swipeRight;
        }
    } else if (dY > threshold) {
        action = InputAction::swipeDown;
    } else if (dY < -threshold) {
        action = InputAction::swipeUp;
    }
    if (action == InputAction::none) {
        return false;
    }
    Report(action);
    ForgetFinger();
    return true;
}

// --- Circles ------------------------------------------------------------------------------------

bool SwipeController::DetectCircle() {
    SampleCircle();
    // Too few points say nothing about the shape; they stay stored and more are added in later
    // frames.
    if (gestureDetector.size() < 10) {
        return false;
    }

    gestureSum = glm::vec2(0.0f);
    gestureLength = 0.0f;
    glm::vec2 previous(0.0f);
    // The segment into the newest point is left out.
    for (std::size_t i = 0; i + 2 < gestureDetector.size(); ++i) {
        const glm::vec2 segment = gestureDetector[i + 1] - gestureDetector[i];
        gestureSum += segment;
        gestureLength += glm::length(segment);
        // The first segment is compared with a zero vector, which gives 0 and so never counts as a
        // turn.
        if (glm::dot(segment, previous) < 0.0f) {
            // Turned by more than a right angle: not a circle.
            ResetCircle();
            return false;
        }
        previous = segment;
    }

    const int screenSpan = input().screenWidth() + input().screenHeight();
    // The path must be long while its segments nearly cancel out, which means it came back close
    // to its start. On a 1080 by 2400 screen the length must pass 870 pixels and the gap stay
    // under 435, so a round path of radius 150, about 942 long, qualifies.
    if (gestureLength > static_cast<float>(screenSpan / 4) &&
        glm::length(gestureSum) < static_cast<float>(screenSpan / 8)) {
        gestureDetector.clear();
        ++gestureCount;
        return gestureCount >= numOfCircleToShow;
    }
    return false;
}

void SwipeController::SampleCircle() {
    const engine::Input& in = input();
    if (engine::IsTouchPlatform(in.platform())) {
        if (in.touchCount() != 1) {
            ResetCircle();
            return;
        }
        const engine::Touch& touch = in.GetTouch(0);
        // The samples are cleared before reporting, so DetectCircle then finds too few points and
        // does not report a circle for the same lift.
        if (touch.phase == engine::TouchPhase::Ended ||
            touch.phase == engine::TouchPhase::Canceled) {
            // Lifted before the circle closed; the circles already drawn still count.
            gestureDetector.clear();
            Report(InputAction::swipeDown);
        } else if (touch.phase == engine::TouchPhase::Moved) {
            AddCircleSample(touch.position);
        }
        return;
    }
    // Desktop and web: the mouse draws the circle.
    if (in.GetPointerUp()) {
        ResetCircle();
    } else if (in.GetPointer()) {
        AddCircleSample(in.pointerPosition());
    }
}

void SwipeController::AddCircleSample(const glm::vec2& position) {
    // The minimum step filters out jitter, whose tiny back-and-forth segments would otherwise look
    // like sharp turns and reset the circle.
    if (gestureDetector.empty() || glm::distance(gestureDetector.back(), position) > 10.0f) {
        gestureDetector.push_back(position);
    }
}

void SwipeController::ResetCircle() {
    gestureDetector.clear();
    gestureCount = 0;
}

}  // namespace Trickfield
