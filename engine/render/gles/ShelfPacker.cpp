#include "engine/render/gles/ShelfPacker.h"

#include <cstddef>

namespace engine {

std::optional<glm::ivec2> ShelfPacker::Place(glm::ivec2 size) {
    if (size.x <= 0 || size.y <= 0 || size.x > pageSize_ || size.y > pageSize_) {
        return std::nullopt;
    }
    // The shelf that wastes the least height.
    Shelf* best = nullptr;
    for (Shelf& shelf : shelves_) {
        const bool fits = shelf.height >= size.y && pageSize_ - shelf.usedWidth >= size.x;
        if (fits && (best == nullptr || shelf.height < best->height)) {
            best = &shelf;
        }
    }
    // A short picture on a tall shelf wastes the height above it: open a shelf of its own
    // while the page has room.
    const bool roomAbove = pageSize_ - top_ >= size.y;
    if (best == nullptr || (best->height > size.y * 2 && roomAbove)) {
        if (!roomAbove) {
            return std::nullopt;
        }
        shelves_.push_back({top_, size.y, 0});
        top_ += size.y;
        best = &shelves_.back();
    }
    const glm::ivec2 place{best->usedWidth, best->y};
    best->usedWidth += size.x;
    return place;
}

}  // namespace engine
