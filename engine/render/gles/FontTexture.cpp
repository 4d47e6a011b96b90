/*
 * Owns one GL texture from construction to destruction, so a current context is needed at both
 * ends. Update remembers what it last uploaded and compares the next atlas with that.
 */
#include "engine/render/gles/FontTexture.h"

#include <GLES3/gl3.h>

namespace engine {

FontTexture::FontTexture() {
    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    // Only level 0 is uploaded, and GL's default minifying filter expects mipmaps.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

FontTexture::~FontTexture() {
    glDeleteTextures(1, &texture_);
}

bool FontTexture::Update(const FontAtlasView& atlas) {
    if (atlas.pixels == nullptr || atlas.width <= 0 || atlas.height <= 0) {
        return false;
    }
    if (atlas.pixels == pixels_ && atlas.width == width_ && atlas.height == height_ &&
        atlas.version == version_) {
        return true;
    }
    glBindTexture(GL_TEXTURE_2D, texture_);
    // Rows are tightly packed bytes; at GL's default alignment of 4, a row 5 wide would be read as
    // 8 bytes.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // The same size reuses the storage. The first upload never does, as the remembered size starts
    // at 0.
    if (atlas.width == width_ && atlas.height == height_) {
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, width_, height_, GL_RED, GL_UNSIGNED_BYTE,
                        atlas.pixels);
    } else {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, atlas.width, atlas.height, 0, GL_RED,
                     GL_UNSIGNED_BYTE, atlas.pixels);
    }
    pixels_ = atlas.pixels;
    width_ = atlas.width;
    height_ = atlas.height;
    version_ = atlas.version;
    return true;
}

}  // namespace engine
