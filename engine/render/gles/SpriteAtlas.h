#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include <glm/ext/vector_int2.hpp>
#include <glm/vec4.hpp>

#include "engine/render/gles/GlErrorLog.h"
#include "engine/render/gles/PictureDecoder.h"
#include "engine/render/gles/ShelfPacker.h"
#include "engine/resources/Sprite.h"

namespace engine {

// Where a picture lies in the atlas.
struct AtlasRegion {
    int page = -1;                         // -1: the picture cannot be shown; draw the placeholder
    glm::vec4 uv{0.0f, 0.0f, 1.0f, 1.0f};  // its place on the page: u0, v0, u1, v1
    glm::ivec2 size{0};                    // its size in pixels
};

// The pictures of every sprite drawn so far, decoded the first time their path is drawn and
// packed onto shared pages, so the UI of a screen needs one texture (a picture larger than a
// page gets a page of its own). Pixels are stored with premultiplied alpha, each picture inside
// a border that repeats its edge so filtering never picks up a neighbour. A page keeps copies at
// a half and a quarter of its size for pictures drawn smaller than they are.
class SpriteAtlas {
public:
    explicit SpriteAtlas(GlErrorLog& errors, int pageSize = 2048);
    ~SpriteAtlas();
    SpriteAtlas(const SpriteAtlas&) = delete;
    SpriteAtlas& operator=(const SpriteAtlas&) = delete;

    // The sprite's region, keyed by its path. A picture that cannot be decoded or placed gets
    // page -1 and one warning naming it; it is not tried again.
    const AtlasRegion& Find(const Sprite& sprite);

    // Makes the smaller copies of every page that got new pictures; once a frame, after the
    // frame's pictures were found and before they are drawn.
    void FinishUploads();
    unsigned PageTexture(int page) const { return pages_[static_cast<std::size_t>(page)].texture; }
    int pageCount() const { return static_cast<int>(pages_.size()); }

private:
    struct Page {
        unsigned texture = 0;
        ShelfPacker packer;
        bool copiesStale = false;
    };

    AtlasRegion Load(const Sprite& sprite);
    // Places the padded picture on a page, opening one when none has room.
    bool Place(glm::ivec2 padded, int& page, glm::ivec2& at);
    int OpenPage(int size);
    void Upload(int page, glm::ivec2 at);

    GlErrorLog& errors_;
    int pageSize_;
    int largestTexture_ = 0;
    std::vector<Page> pages_;
    std::unordered_map<std::string, AtlasRegion> regions_;
    DecodedPicture decoded_;
    std::vector<std::uint8_t> padded_;
};

}  // namespace engine
