#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/common.hpp>
#include <glm/ext/vector_int2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Log.h"
#include "engine/platform/egl/FramePixels.h"
#include "engine/platform/egl/OffscreenContext.h"
#include "engine/render/DrawList.h"
#include "engine/render/gles/GlesRenderer.h"

namespace engine::test {

// An offscreen context and a renderer on it, with the log's lines kept. Skips the test where no
// context can be made.
class GlesFixture : public ::testing::Test {
protected:
    explicit GlesFixture(glm::ivec2 size = {64, 64}) : size_(size) {}

    void SetUp() override {
        log.SetEcho(false);
        log.messageReceived.Add([this](const std::string& text, const std::string&, LogKind) {
            lines.push_back(text);
        });
        context = OffscreenContext::Create(size_, log);
        if (context == nullptr) {
            GTEST_SKIP() << (lines.empty() ? "no offscreen GLES 3 context" : lines.back());
        }
        renderer = GlesRenderer::Create(log);
        ASSERT_NE(renderer, nullptr) << Lines();
        lines.clear();
    }

    // Draws the list and reads the frame back.
    const FramePixels& Draw(const DrawList& list) {
        renderer->Submit(list);
        context->ReadPixels(frame);
        return frame;
    }

    // The colour of a pixel of the last frame read, alpha left out.
    glm::ivec3 Rgb(int x, int y) const {
        const std::uint8_t* pixel = frame.At(x, y);
        return {pixel[0], pixel[1], pixel[2]};
    }

    std::string Lines() const {
        std::string all;
        for (const std::string& line : lines) {
            all += line + "\n";
        }
        return all;
    }

    glm::ivec2 size() const { return size_; }

    Log log;
    std::vector<std::string> lines;
    std::unique_ptr<OffscreenContext> context;
    std::unique_ptr<GlesRenderer> renderer;
    FramePixels frame;

private:
    glm::ivec2 size_;
};

// The plain colours the drawing tests paint with and look for.
inline const glm::ivec3 kBlack{0, 0, 0};
inline const glm::ivec3 kRed{255, 0, 0};
inline const glm::ivec3 kGreen{0, 255, 0};
inline const glm::ivec3 kWhite{255, 255, 255};
inline const glm::ivec3 kMagenta{255, 0, 255};

// Colours are compared within a step or two of 255: blending rounds.
MATCHER_P2(NearColor, expected, tolerance, "") {
    const glm::ivec3 difference = glm::abs(arg - expected);
    *result_listener << "(" << arg.x << ", " << arg.y << ", " << arg.z << ")";
    return difference.x <= tolerance && difference.y <= tolerance && difference.z <= tolerance;
}

}  // namespace engine::test
