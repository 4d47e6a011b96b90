#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "tools/pages/GestureMark.h"

namespace Trickfield {

// One tutorial page: the screen it is taken from and the gestures drawn over it.
struct PageLayout {
    std::string file;  // the page's picture, without ".png"
    std::string shot;  // the screenshot it starts from
    std::vector<GestureMark> marks;
};

// The pages to make, read from their description (JSON): the page size, the theme's colour
// names for the marks, and each page in order.
struct PageSheet {
    int width = 0;
    int height = 0;
    std::string fill, edge, shadow, finger;  // colour names in the theme
    // A border round the page, so a picture of a menu screen stands apart from the dark
    // panel it is shown on; no border when the width is 0.
    std::string frame;
    float frameWidth = 0.0f;
    std::vector<PageLayout> pages;

    // Reads a description; on any fault adds a line naming the page and what is wrong, and
    // leaves out what it could not read.
    static PageSheet Read(std::string_view text, std::vector<std::string>& problems);
};

// Reads a theme colour such as "#FFC53D" or "#FFC53D55"; false when it is not one.
bool ReadThemeColour(std::string_view hex, PageColour& colour);

}  // namespace Trickfield
