#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace engine {

// A decoded picture: RGBA, 8 bits a channel, straight alpha, rows bottom-up (as GL and texture
// coordinates count them: v = 0 is the bottom).
struct DecodedPicture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
};

// The most pixels a decoded picture may have (4096 x 4096).
inline constexpr long long kMaxPicturePixels = 4096LL * 4096LL;

// Decodes an encoded picture (PNG; also JPEG, BMP, TGA) into `picture`. False, with the reason
// in `error`, when the bytes are no picture stb_image can read, or
// when it has more than kMaxPicturePixels.
bool DecodePicture(std::span<const std::uint8_t> bytes, DecodedPicture& picture,
                   std::string& error);

}  // namespace engine
