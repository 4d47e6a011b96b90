#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/egl/FramePixels.h"
#include "engine/platform/egl/PngWriter.h"
#include "engine/render/gles/PictureDecoder.h"

namespace engine::test {

// Compares a frame with its reference picture in the reference folder, colour only (read-back
// alpha differs between a window and an offscreen frame buffer). A pixel counts as different
// when a channel is off by more than `kPixelTolerance`; a few such pixels (antialiased edges
// on another CPU) are allowed.
//
// With HOOFSTRIDE_UPDATE_REFERENCES=1 in the environment the frame is written as the new
// reference instead. A mismatch writes the frame drawn next to the build's mismatches folder.
inline ::testing::AssertionResult MatchesReference(const FramePixels& frame,
                                                   const std::string& name) {
    constexpr int kPixelTolerance = 8;
    constexpr double kDifferentShare = 0.0025;
    const std::filesystem::path reference =
        std::filesystem::path(HOOFSTRIDE_GLES_REFERENCES) / (name + ".png");
    Log log;
    log.SetEcho(false);

    const char* update = std::getenv("HOOFSTRIDE_UPDATE_REFERENCES");
    if (update != nullptr && std::string_view(update) == "1") {
        if (!WritePng(reference, frame, log)) {
            return ::testing::AssertionFailure() << "could not write " << reference;
        }
        return ::testing::AssertionSuccess() << "updated " << reference;
    }

    std::ifstream in(reference, std::ios::binary);
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in),
                                          std::istreambuf_iterator<char>()};
    DecodedPicture expected;
    std::string error;
    if (!DecodePicture(bytes, expected, error)) {
        return ::testing::AssertionFailure()
               << "no reference picture " << reference << " (" << error
               << "): run the test with HOOFSTRIDE_UPDATE_REFERENCES=1 to make it";
    }
    const auto saveMismatch = [&] {
        const auto file = std::filesystem::path(HOOFSTRIDE_GLES_MISMATCHES) / (name + ".png");
        WritePng(file, frame, log);
        return file;
    };
    if (expected.width != frame.width || expected.height != frame.height) {
        return ::testing::AssertionFailure()
               << name << ": drawn " << frame.width << "x" << frame.height << ", reference "
               << expected.width << "x" << expected.height << "; drawn frame in " << saveMismatch();
    }
    std::size_t different = 0;
    int worst = 0;
    for (std::size_t i = 0; i < frame.rgba.size(); i += 4) {
        int largest = 0;
        for (std::size_t c = 0; c < 3; ++c) {
            largest = std::max(largest, std::abs(static_cast<int>(frame.rgba[i + c]) -
                                                 static_cast<int>(expected.rgba[i + c])));
        }
        worst = std::max(worst, largest);
        different += largest > kPixelTolerance ? 1 : 0;
    }
    const std::size_t pixels = frame.rgba.size() / 4;
    if (static_cast<double>(different) > kDifferentShare * static_cast<double>(pixels)) {
        return ::testing::AssertionFailure()
               << name << ": " << different << " of " << pixels
               << " pixels differ from the reference (largest difference " << worst
               << "); drawn frame in " << saveMismatch();
    }
    return ::testing::AssertionSuccess();
}

}  // namespace engine::test
