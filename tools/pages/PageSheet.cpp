/*
 * Turns the JSON description of the tutorial pages into a PageSheet and collects faults as
 * readable lines instead of stopping at the first. Read takes the page size first, because
 * ReadPage and ReadMark below it check points against that size. A faulty mark is left out while
 * its page and the other marks are kept; a missing page size or page list ends the reading early.
 * ReadThemeColour stands apart and parses one hex colour.
 */
#include "tools/pages/PageSheet.h"

#include <cctype>
#include <cstddef>
#include <exception>
#include <string>

#include <nlohmann/json.hpp>

namespace Trickfield {

namespace {

using Json = nlohmann::json;

// Accepts whole or fractional numbers, and leaves `point` untouched when the value is not a pair
// of numbers.
bool ReadPoint(const Json& value, glm::vec2& point) {
    if (!value.is_array() || value.size() != 2 || !value[0].is_number() || !value[1].is_number()) {
        return false;
    }
    point = {value[0].get<float>(), value[1].get<float>()};
    return true;
}

// The edges count as inside: on a page 540 wide, x = 540 passes and x = 541 does not.
bool InsidePage(glm::vec2 point, const PageSheet& sheet) {
    return point.x >= 0.0f && point.y >= 0.0f && point.x <= static_cast<float>(sheet.width) &&
           point.y <= static_cast<float>(sheet.height);
}

// One mark; the problem in `problem` when it cannot be drawn as described.
bool ReadMark(const Json& value, const PageSheet& sheet, GestureMark& mark, std::string& problem) {
    // contains() has to come before the lookup, since operator[] on a const JSON object must not
    // be given a missing key.
    if (!value.is_object() || !value.contains("gesture") || !value["gesture"].is_string()) {
        problem = "a mark without a \"gesture\"";
        return false;
    }
    const std::string kind = value["gesture"].get<std::string>();
    if (!ReadMarkKind(kind, mark.kind)) {
        problem = "an unknown gesture \"" + kind + "\"";
        return false;
    }
    if (!value.contains("at") || !ReadPoint(value["at"], mark.at) || !InsidePage(mark.at, sheet)) {
        problem = "a " + kind + " without a point \"at\" on the page";
        return false;
    }
    switch (mark.kind) {
        case GestureMark::Kind::Swipe:
            if (!value.contains("to") || !ReadPoint(value["to"], mark.to) ||
                !InsidePage(mark.to, sheet)) {
                problem = "a swipe without a point \"to\" on the page";
                return false;
            }
            // Compares squares to avoid a root: from (10, 10) to (50, 10) gives 1600, under 6400,
            // and is refused, while exactly 80 pixels passes.
            if (glm::vec2 d = mark.to - mark.at; d.x * d.x + d.y * d.y < 80.0f * 80.0f) {
                problem = "a swipe shorter than 80 pixels, too short to show its arrow";
                return false;
            }
            break;
        case GestureMark::Kind::Circle:
            // A missing key keeps the default from GestureMark. A string in place of the number
            // throws instead, which ends the whole reading in Read's handler, not just this mark.
            mark.radius = value.value("radius", mark.radius);
            mark.clockwise = value.value("clockwise", mark.clockwise);
            mark.from = value.value("from", mark.from);
            if (mark.radius < 40.0f) {
                problem = "a circle with a radius under 40 pixels";
                return false;
            }
            break;
        case GestureMark::Kind::Tilt: {
            // A missing "side" becomes an empty string and fails the same test as a wrong word.
            const std::string side = value.value("side", std::string());
            if (side != "left" && side != "right") {
                problem = "a tilt without a \"side\" (left or right)";
                return false;
            }
            mark.side = side == "right" ? 1 : -1;
            break;
        }
        case GestureMark::Kind::Tap:
        case GestureMark::Kind::Shake:
            break;
    }
    return true;
}

// Returns a page even when it is faulty, so positions in the sheet match those in the description.
// `index` counts from 0, the messages from 1.
PageLayout ReadPage(const Json& value, std::size_t index, const PageSheet& sheet,
                    std::vector<std::string>& problems) {
    PageLayout page;
    const std::string where = "page " + std::to_string(index + 1);
    if (!value.is_object()) {
        problems.push_back(where + " is not an object");
        return page;
    }
    page.file = value.value("file", std::string());
    page.shot = value.value("shot", std::string());
    // Reported without returning, so faults in the page's marks show up in the same run.
    if (page.file.empty() || page.shot.empty()) {
        problems.push_back(where + " needs a \"file\" and a \"shot\"");
    }
    const Json marks = value.value("marks", Json::array());
    if (!marks.is_array() || marks.empty()) {
        problems.push_back(where + " has no gesture to draw");
        return page;
    }
    for (const Json& entry : marks) {
        // A fresh mark for each entry, so settings of the previous one do not carry over.
        GestureMark mark;
        std::string problem;
        if (ReadMark(entry, sheet, mark, problem)) {
            page.marks.push_back(mark);
        } else {
            problems.push_back(where + " (" + page.file + "): " + problem);
        }
    }
    return page;
}

}  // namespace

// A value of a kind no check foresaw ends the reading with a problem, not the tool.
PageSheet PageSheet::Read(std::string_view text, std::vector<std::string>& problems) try {
    PageSheet sheet;
    // The last argument turns off exceptions for bad syntax; parse then returns a discarded value,
    // tested below.
    const Json root = Json::parse(text, nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        problems.push_back("the page description is not a JSON object");
        return sheet;
    }
    const Json size = root.value("pageSize", Json());
    // The type checks come before get<int>(). A size written as 540.0 is refused too, as JSON
    // stores it as a float.
    if (!size.is_array() || size.size() != 2 || !size[0].is_number_integer() ||
        !size[1].is_number_integer() || size[0].get<int>() <= 0 || size[1].get<int>() <= 0) {
        problems.push_back("\"pageSize\" must be two whole numbers above 0");
        return sheet;
    }
    sheet.width = size[0].get<int>();
    sheet.height = size[1].get<int>();
    const Json colours = root.value("colours", Json::object());
    sheet.fill = colours.value("fill", std::string("gold"));
    sheet.edge = colours.value("edge", std::string("light"));
    sheet.shadow = colours.value("shadow", std::string("ink"));
    sheet.finger = colours.value("finger", std::string("light"));
    sheet.frame = colours.value("frame", std::string("panelEdge"));
    sheet.frameWidth = root.value("frameWidth", 0.0f);
    // For a page 540 wide the limit is 135, itself allowed. A bad width is reported and set to 0,
    // and reading goes on.
    if (sheet.frameWidth < 0.0f || sheet.frameWidth > sheet.width / 4.0f) {
        problems.push_back("\"frameWidth\" must be from 0 to a quarter of the page's width");
        sheet.frameWidth = 0.0f;
    }
    const Json pages = root.value("pages", Json::array());
    if (!pages.is_array() || pages.empty()) {
        problems.push_back("there are no \"pages\"");
        return sheet;
    }
    for (std::size_t i = 0; i < pages.size(); ++i) {
        sheet.pages.push_back(ReadPage(pages[i], i, sheet, problems));
    }
    return sheet;
} catch (const std::exception& error) {
    // The sheet built so far is out of scope in this handler, so an empty one is returned; problem
    // lines added earlier remain.
    problems.push_back(std::string("the page description cannot be read: ") + error.what());
    return PageSheet();
}

bool ReadThemeColour(std::string_view hex, PageColour& colour) {
    if (hex.empty() || hex.front() != '#' || (hex.size() != 7 && hex.size() != 9)) {
        return false;
    }
    // Alpha starts at 1, so a colour of six digits comes out opaque.
    float channels[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    // Starts after the '#' and takes two digits per channel; the length check above guarantees
    // that each pair is complete.
    for (std::size_t i = 1, c = 0; i < hex.size(); i += 2, ++c) {
        int value = 0;
        for (std::size_t k = i; k < i + 2; ++k) {
            // The cast matters because tolower is undefined for negative char values.
            const int ch = std::tolower(static_cast<unsigned char>(hex[k]));
            if (!std::isxdigit(ch)) {
                return false;
            }
            value = value * 16 + (std::isdigit(ch) ? ch - '0' : ch - 'a' + 10);
        }
        channels[c] = static_cast<float>(value) / 255.0f;
    }
    // Assigned only once every digit has been read, so a refused text leaves the caller's colour
    // unchanged.
    colour = {channels[0], channels[1], channels[2], channels[3]};
    return true;
}

}  // namespace Trickfield
