#pragma once

#include <cstdint>

#include "engine/render/DrawList.h"

namespace engine {

// The font atlas on the graphics device: one red channel, uploaded again only when the atlas
// changes (another version, size or buffer).
class FontTexture {
public:
    FontTexture();
    ~FontTexture();
    FontTexture(const FontTexture&) = delete;
    FontTexture& operator=(const FontTexture&) = delete;

    // Brings the texture up to date with `atlas`; false when the atlas holds no pixels.
    bool Update(const FontAtlasView& atlas);

    unsigned texture() const { return texture_; }

private:
    unsigned texture_ = 0;
    const std::uint8_t* pixels_ = nullptr;
    int width_ = 0;
    int height_ = 0;
    std::uint32_t version_ = 0;
};

}  // namespace engine
