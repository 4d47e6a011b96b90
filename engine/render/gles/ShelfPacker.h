#pragma once

#include <optional>
#include <vector>

#include <glm/ext/vector_int2.hpp>

namespace engine {

// Places rectangles on a square page in rows ("shelves"): each rectangle goes on the lowest
// shelf it fits best, or opens a new shelf above the last. Nothing is ever removed.
class ShelfPacker {
public:
    explicit ShelfPacker(int pageSize) : pageSize_(pageSize) {}

    // Where the bottom-left corner of a `size` rectangle goes, or nothing when the page is full.
    std::optional<glm::ivec2> Place(glm::ivec2 size);

    int pageSize() const { return pageSize_; }

private:
    struct Shelf {
        int y = 0;
        int height = 0;
        int usedWidth = 0;
    };

    int pageSize_;
    int top_ = 0;  // the first free row above every shelf
    std::vector<Shelf> shelves_;
};

}  // namespace engine
