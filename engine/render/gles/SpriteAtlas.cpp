/*
 * Turns encoded pictures into regions of shared GL textures. Find answers from its map or runs
 * Load, which decodes, reserves a bordered place, premultiplies, adds the border and uploads the
 * full-size level. Upload only marks its page, and FinishUploads later builds the smaller levels,
 * so it has to run between the frame's last Find and its drawing. The decoded and the bordered
 * pixels live in two members that each load overwrites, so the steps of one load depend on their
 * order.
 */
#include "engine/render/gles/SpriteAtlas.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <span>

namespace engine {

namespace {

// Pictures drawn smaller than they are (a list's thumbnails) are read from smaller copies of
// the page, down to a quarter of its size. Each picture's border repeats its edge for as many
// pixels as one pixel of the smallest copy covers, and pictures start on that grid, so no copy
// mixes two pictures.
constexpr int kSmallerCopies = 2;
constexpr int kGrid = 1 << kSmallerCopies;
constexpr int kBorder = kGrid;

// Rounds up to the next multiple of kGrid: 18 becomes 21 / 4 * 4 = 20, and 20 stays 20.
int OnGrid(int pixels) {
    return (pixels + kGrid - 1) / kGrid * kGrid;
}

// Filtering mixes neighbouring pixels, and with straight alpha the colour of fully transparent
// ones would show at the edges. Adding 127 rounds to nearest: 3 at alpha 128 is about 1.5 and
// becomes 2, where plain division gives 1.
void Premultiply(std::vector<std::uint8_t>& rgba) {
    for (std::size_t i = 0; i + 3 < rgba.size(); i += 4) {
        const unsigned alpha = rgba[i + 3];
        for (std::size_t c = 0; c < 3; ++c) {
            rgba[i + c] = static_cast<std::uint8_t>((rgba[i + c] * alpha + 127) / 255);
        }
    }
}

// The picture's size with its border, rounded up to the grid.
glm::ivec2 PaddedSize(const DecodedPicture& picture) {
    // A picture 10 pixels wide takes 10 + 8 = 18, rounded up to 20.
    return {OnGrid(picture.width + 2 * kBorder), OnGrid(picture.height + 2 * kBorder)};
}

// The picture with a border of at least `kBorder` pixels that repeat its outermost ones.
void AddBorder(const DecodedPicture& picture, std::vector<std::uint8_t>& padded) {
    const glm::ivec2 size = PaddedSize(picture);
    const int width = size.x;
    const int height = size.y;
    padded.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    for (int y = 0; y < height; ++y) {
        // Rows before the border's end clamp to the first row and rows past the picture to the
        // last. What rounding added therefore lands on the top and right: a width of 10 gets 4
        // border pixels on the left and 6 on the right.
        const int sourceY = std::clamp(y - kBorder, 0, picture.height - 1);
        for (int x = 0; x < width; ++x) {
            const int sourceX = std::clamp(x - kBorder, 0, picture.width - 1);
            const std::size_t from =
                (static_cast<std::size_t>(sourceY) * static_cast<std::size_t>(picture.width) +
                 static_cast<std::size_t>(sourceX)) *
                4;
            const std::size_t to = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                                    static_cast<std::size_t>(x)) *
                                   4;
            std::copy_n(picture.rgba.begin() + static_cast<std::ptrdiff_t>(from), 4,
                        padded.begin() + static_cast<std::ptrdiff_t>(to));
        }
    }
}

}  // namespace

// Asks the device for its limit, so a GL context must be current here. Shared pages never exceed
// that limit, whatever size was asked for.
SpriteAtlas::SpriteAtlas(GlErrorLog& errors, int pageSize) : errors_(errors) {
    GLint largest = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &largest);
    largestTexture_ = largest;
    pageSize_ = std::min(pageSize, largestTexture_);
}

SpriteAtlas::~SpriteAtlas() {
    for (const Page& page : pages_) {
        glDeleteTextures(1, &page.texture);
    }
}

const AtlasRegion& SpriteAtlas::Find(const Sprite& sprite) {
    if (auto found = regions_.find(sprite.path); found != regions_.end()) {
        return found->second;
    }
    // A failed load is stored like a good one, which is what prevents a second try. References
    // handed out earlier stay valid, since an unordered_map does not move its elements when it
    // grows.
    return regions_.emplace(sprite.path, Load(sprite)).first->second;
}

AtlasRegion SpriteAtlas::Load(const Sprite& sprite) {
    const std::string name = "Picture \"" + sprite.path + "\"";
    std::string error;
    if (!DecodePicture(std::span(sprite.fileBytes), decoded_, error)) {
        errors_.log().Warning(name + " cannot be decoded (" + error + "): drawn as a placeholder.");
        return {};
    }
    // The place is reserved before any pixel work, so a picture that fits nowhere costs only its
    // decoding.
    const glm::ivec2 padded = PaddedSize(decoded_);
    int page = 0;
    glm::ivec2 at{0};
    if (!Place(padded, page, at)) {
        errors_.log().Warning(name + " (" + std::to_string(decoded_.width) + "x" +
                              std::to_string(decoded_.height) +
                              ") is larger than the graphics device can hold: drawn as a "
                              "placeholder.");
        return {};
    }
    // Has to come before AddBorder, which copies these pixels, so that the border is premultiplied
    // too.
    Premultiply(decoded_.rgba);
    AddBorder(decoded_, padded_);
    Upload(page, at);
    // The space reserved above is not given back on failure, because the packer cannot remove a
    // rectangle.
    if (!errors_.Check("uploading a picture to the atlas")) {
        errors_.log().Warning(name + " could not be uploaded: drawn as a placeholder.");
        return {};
    }

    // Taken from the page itself rather than from pageSize_, since a page opened for a large
    // picture has its own size.
    const auto pageExtent =
        static_cast<float>(pages_[static_cast<std::size_t>(page)].packer.pageSize());
    AtlasRegion region;
    region.page = page;
    region.size = {decoded_.width, decoded_.height};
    // Leaves the border out: a picture 100 wide placed at x = 0 of a 2048 page spans u from 4/2048
    // to 104/2048.
    region.uv = glm::vec4(static_cast<float>(at.x + kBorder), static_cast<float>(at.y + kBorder),
                          static_cast<float>(at.x + kBorder + decoded_.width),
                          static_cast<float>(at.y + kBorder + decoded_.height)) /
                pageExtent;
    return region;
}

bool SpriteAtlas::Place(glm::ivec2 padded, int& page, glm::ivec2& at) {
    if (padded.x > pageSize_ || padded.y > pageSize_) {
        // Too large to share a page: one of its own, if the device allows that size.
        const int size = std::max(padded.x, padded.y);
        if (size > largestTexture_) {
            return false;
        }
        page = OpenPage(size);
        // A new page is at least as large as the padded picture both ways, so this result is never
        // empty. The same holds for the page opened at the end.
        at = *pages_.back().packer.Place(padded);
        return true;
    }
    // Tries pages oldest first, including those opened for a large picture, whose spare room can
    // take smaller ones. Padded sizes are multiples of kGrid and shelves start at 0, so every
    // place found is on the grid.
    for (std::size_t i = 0; i < pages_.size(); ++i) {
        if (auto place = pages_[i].packer.Place(padded)) {
            page = static_cast<int>(i);
            at = *place;
            return true;
        }
    }
    page = OpenPage(pageSize_);
    at = *pages_.back().packer.Place(padded);
    return true;
}

int SpriteAtlas::OpenPage(int size) {
    Page page{0, ShelfPacker(size)};
    glGenTextures(1, &page.texture);
    glBindTexture(GL_TEXTURE_2D, page.texture);
    // The storage is fixed at three levels: full, half and quarter size. The maximum level set
    // below matches it.
    glTexStorage2D(GL_TEXTURE_2D, 1 + kSmallerCopies, GL_RGBA8, size, size);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, kSmallerCopies);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    pages_.push_back(std::move(page));
    return static_cast<int>(pages_.size()) - 1;
}

void SpriteAtlas::Upload(int page, glm::ivec2 at) {
    glBindTexture(GL_TEXTURE_2D, pages_[static_cast<std::size_t>(page)].texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Computed from decoded_, which must still hold the picture that padded_ was filled from.
    const glm::ivec2 padded = PaddedSize(decoded_);
    glTexSubImage2D(GL_TEXTURE_2D, 0, at.x, at.y, padded.x, padded.y, GL_RGBA, GL_UNSIGNED_BYTE,
                    padded_.data());
    pages_[static_cast<std::size_t>(page)].copiesStale = true;
}

void SpriteAtlas::FinishUploads() {
    for (Page& page : pages_) {
        // One pass per page covers all the pictures it gained, however many. Without it the
        // minifying filter would read levels that lack the new pictures.
        if (page.copiesStale) {
            page.copiesStale = false;
            glBindTexture(GL_TEXTURE_2D, page.texture);
            glGenerateMipmap(GL_TEXTURE_2D);
        }
    }
}

}  // namespace engine
