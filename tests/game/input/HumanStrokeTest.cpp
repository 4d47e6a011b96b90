// Strokes as people make them, on the phones people have: each must read in its own direction
// whatever the screen's density and the frame rate.
#include <cmath>
#include <cstdint>
#include <iterator>
#include <numbers>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "RecognizerFixture.h"

namespace Trickfield {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;

struct Direction {
    float degrees;  // on the screen, counter-clockwise from right, y up
    InputAction action;
};

const Direction kDirections[] = {
    {0, InputAction::swipeRight},  {45, InputAction::swipeUpRight},
    {90, InputAction::swipeUp},    {135, InputAction::swipeUpLeft},
    {180, InputAction::swipeLeft}, {225, InputAction::swipeDownLeft},
    {270, InputAction::swipeDown}, {315, InputAction::swipeDownRight},
};

// How the finger travels along the stroke.
enum class Shape { Straight, Bowed, BowedOtherWay, Jittered, Eased };

const char* ShapeName(Shape shape) {
    switch (shape) {
        case Shape::Straight:
            return "straight";
        case Shape::Bowed:
            return "bowed";
        case Shape::BowedOtherWay:
            return "bowed the other way";
        case Shape::Jittered:
            return "jittered";
        case Shape::Eased:
            return "eased";
    }
    return "?";
}

struct Phone {
    const char* name;
    float dpi;
    int width;
    int height;
};

const Phone kPhones[] = {{"2x", 320.0f, 720, 1600}, {"3x", 480.0f, 1080, 2400}};

// The finger's position once per frame for a stroke of `lengthCm` over `seconds`, aimed
// `degrees` on the screen, centred on the middle of the screen.
std::vector<glm::vec2> HumanStroke(const Phone& phone, float degrees, float lengthCm,
                                   double seconds, double fps, Shape shape) {
    const float pixelsPerCm = phone.dpi / 2.54f;
    const float length = lengthCm * pixelsPerCm;
    const float radians = degrees * kPi / 180.0f;
    const glm::vec2 along(std::cos(radians), std::sin(radians));
    const glm::vec2 across(-along.y, along.x);
    const glm::vec2 centre(static_cast<float>(phone.width) / 2.0f,
                           static_cast<float>(phone.height) / 2.0f);
    const glm::vec2 start = centre - along * (length / 2.0f);
    // A thumb's arc bows its stroke by about a tenth of its length at the middle.
    const float bow = shape == Shape::Bowed           ? 0.1f * length
                      : shape == Shape::BowedOtherWay ? -0.1f * length
                                                      : 0.0f;
    std::uint32_t noise = 12345u;
    auto jitter = [&noise, pixelsPerCm]() {
        noise = noise * 1664525u + 1013904223u;
        const float unit = static_cast<float>(noise >> 8) / static_cast<float>(1u << 24);
        return (unit - 0.5f) * 0.08f * pixelsPerCm;  // up to 0.4 mm either way
    };

    std::vector<glm::vec2> path;
    const int frames = static_cast<int>(std::ceil(seconds * fps - 1e-9));
    for (int k = 0; k <= frames; ++k) {
        float u = std::min(1.0f, static_cast<float>(k / fps / seconds));
        if (shape == Shape::Eased) {
            u = u * u * (3.0f - 2.0f * u);
        }
        glm::vec2 p = start + along * (u * length) + across * (4.0f * bow * u * (1.0f - u));
        if (shape == Shape::Jittered && k > 0) {
            p += glm::vec2(jitter(), jitter());
        }
        path.push_back(p);
    }
    return path;
}

class HumanStrokeTest : public RecognizerFixture {
protected:
    // Every stroke of the table on one phone at one frame rate; returns the descriptions of
    // the strokes that were not read as `expected`.
    std::vector<std::string> Misread(const Phone& phone, double fps,
                                     const std::vector<Direction>& directions,
                                     const std::vector<float>& offAxisDegrees,
                                     const std::vector<Shape>& shapes) {
        driver_.SetFrameTime(1.0 / fps);
        std::vector<std::string> misread;
        for (const Direction& direction : directions) {
            for (const float off : offAxisDegrees) {
                for (const Shape shape : shapes) {
                    for (const float lengthCm : {1.0f, 2.0f, 4.0f}) {
                        for (const double seconds : {0.09, 0.15, 0.3}) {
                            reports_.clear();
                            driver_.Drag(HumanStroke(phone, direction.degrees + off, lengthCm,
                                                     seconds, fps, shape));
                            driver_.Step();
                            if (Actions() != std::vector<InputAction>{direction.action}) {
                                std::string got;
                                for (const InputAction action : Actions()) {
                                    got += std::string(ToString(action)) + " ";
                                }
                                misread.push_back(
                                    std::string(ToString(direction.action)) + " off by " +
                                    std::to_string(off) + " deg, " + ShapeName(shape) + ", " +
                                    std::to_string(lengthCm) + " cm in " + std::to_string(seconds) +
                                    " s read as [" + got + "]");
                            }
                        }
                    }
                }
            }
        }
        return misread;
    }
};

struct Setting {
    int phone;
    double fps;
};

class HumanStrokeTable : public HumanStrokeTest, public testing::WithParamInterface<Setting> {};

TEST_P(HumanStrokeTable, EveryDirectionReadsAsItself) {
    const Phone& phone = kPhones[GetParam().phone];
    Build(phone.width, phone.height, phone.dpi);
    SwipeController::expectedInput = InputAction::swipeUp;
    const std::vector<std::string> misread = Misread(
        phone, GetParam().fps, {std::begin(kDirections), std::end(kDirections)}, {0.0f},
        {Shape::Straight, Shape::Bowed, Shape::BowedOtherWay, Shape::Jittered, Shape::Eased});
    for (const std::string& line : misread) {
        ADD_FAILURE() << line;
    }
}

// A stroke meant to be straight is rarely exactly on its axis; 8 degrees off still reads
// straight, not as the neighbouring diagonal.
TEST_P(HumanStrokeTable, StraightStrokesEightDegreesOffStayStraight) {
    const Phone& phone = kPhones[GetParam().phone];
    Build(phone.width, phone.height, phone.dpi);
    SwipeController::expectedInput = InputAction::swipeUp;
    const std::vector<Direction> straight = {kDirections[0], kDirections[2], kDirections[4],
                                             kDirections[6]};
    const std::vector<std::string> misread =
        Misread(phone, GetParam().fps, straight, {8.0f, -8.0f},
                {Shape::Straight, Shape::Eased, Shape::Jittered});
    for (const std::string& line : misread) {
        ADD_FAILURE() << line;
    }
}

INSTANTIATE_TEST_SUITE_P(PhonesAndFrameRates, HumanStrokeTable,
                         testing::Values(Setting{0, 60.0}, Setting{0, 15.0}, Setting{1, 60.0},
                                         Setting{1, 15.0}),
                         [](const testing::TestParamInfo<Setting>& info) {
                             return std::string(kPhones[info.param.phone].name) + "At" +
                                    std::to_string(static_cast<int>(info.param.fps)) + "fps";
                         });

// The same stroke gives the same gesture however the frames fall: a slow frame that carries
// the finger far past every threshold at once does not turn a right swipe into down-right.
TEST_F(HumanStrokeTest, ASlowFrameDoesNotChangeTheGesture) {
    const Phone& phone = kPhones[1];
    Build(phone.width, phone.height, phone.dpi);
    SwipeController::expectedInput = InputAction::swipeUp;
    const glm::vec2 start(200.0f, 1200.0f);
    // Sagging 10 degrees below its axis, the second sample lands 600 pixels to the right.
    const glm::vec2 step(600.0f * std::cos(kPi / 18.0f), -600.0f * std::sin(kPi / 18.0f));
    driver_.Drag({start, start + step * 0.02f, start + step});
    driver_.Step();
    EXPECT_EQ(Actions(), std::vector<InputAction>{InputAction::swipeRight});
}

}  // namespace
}  // namespace Trickfield
