#pragma once

namespace engine {

// Where the lines of a text sit in its rectangle: each line across, and the block of lines up
// and down.
enum class HorizontalAlignment { Left, Center, Right };
enum class VerticalAlignment { Top, Middle, Bottom };

}  // namespace engine
