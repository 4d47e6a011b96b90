// tutorialpages: draws the tutorial's pages. Each page starts from a screenshot of the game
// (taken larger than the page, by the simulator), gets the gesture it teaches drawn over it in
// the theme's colours, and is shrunk to the page's size, which smooths the marks' edges too.
//
//     tutorialpages PAGES_JSON THEME_JSON SHOTS_FOLDER OUT_FOLDER
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include <glm/vec2.hpp>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/platform/egl/FramePixels.h"
#include "engine/platform/egl/PngWriter.h"
#include "engine/render/gles/PictureDecoder.h"
#include "tools/pages/PageCanvas.h"
#include "tools/pages/PageSheet.h"

namespace {

// Binary mode keeps the bytes unchanged, which matters because screenshots are read this way as
// well as JSON. An empty file still counts as read.
bool ReadFile(const std::filesystem::path& path, std::string& text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return false;
    }
    text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

// False covers a name the theme lacks, a value that is not a string and a string that is not a
// colour; the caller reports them all alike.
bool ThemeColour(const nlohmann::json& theme, const std::string& name,
                 Trickfield::PageColour& colour) {
    const nlohmann::json colours = theme.value("colors", nlohmann::json::object());
    return colours.contains(name) && colours[name].is_string() &&
           Trickfield::ReadThemeColour(colours[name].get<std::string>(), colour);
}

// Returns the exit code so that main can report and leave in one statement. Wrong usage exits with
// 2 instead.
int Fail(const std::string& message) {
    std::cerr << "tutorialpages: " << message << "\n";
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 5) {
        std::cerr << "usage: tutorialpages PAGES_JSON THEME_JSON SHOTS_FOLDER OUT_FOLDER\n";
        return 2;
    }
    const std::filesystem::path shots = argv[3];
    const std::filesystem::path out = argv[4];
    std::string sheetText;
    std::string themeText;
    if (!ReadFile(argv[1], sheetText) || !ReadFile(argv[2], themeText)) {
        return Fail("cannot read the page description or the theme");
    }
    std::vector<std::string> problems;
    const Trickfield::PageSheet sheet = Trickfield::PageSheet::Read(sheetText, problems);
    const nlohmann::json theme = nlohmann::json::parse(themeText, nullptr, false);
    Trickfield::MarkColours colours;
    Trickfield::PageColour frame;
    // The border's colour is looked up only when there is a border, so a theme without it still
    // serves a sheet with no frame.
    if (sheet.frameWidth > 0.0f && !ThemeColour(theme, sheet.frame, frame)) {
        problems.push_back("the theme has no colour \"" + sheet.frame + "\"");
    }
    // Each pair holds a pointer into `colours`, so the lookup fills the field directly.
    for (const auto& [name, colour] :
         {std::pair{sheet.fill, &colours.fill}, std::pair{sheet.edge, &colours.edge},
          std::pair{sheet.shadow, &colours.shadow}, std::pair{sheet.finger, &colours.finger}}) {
        if (!ThemeColour(theme, name, *colour)) {
            problems.push_back("the theme has no colour \"" + name + "\"");
        }
    }
    // Description faults and missing colours are shown together, before anything is written. Past
    // this point the page size is known to be above 0, which the division by sheet.width below
    // relies on.
    if (!problems.empty()) {
        for (const std::string& problem : problems) {
            std::cerr << "tutorialpages: " << problem << "\n";
        }
        return 1;
    }

    engine::Log log;
    // A folder that already exists is not an error here.
    std::filesystem::create_directories(out);
    for (const Trickfield::PageLayout& page : sheet.pages) {
        std::string bytes;
        if (!ReadFile(shots / page.shot, bytes)) {
            // From here on the first failure ends the run, and pages already written stay in the
            // output folder.
            return Fail("no screenshot " + (shots / page.shot).string() + " for " + page.file);
        }
        engine::DecodedPicture shot;
        std::string error;
        if (!engine::DecodePicture(
                {reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()}, shot, error)) {
            return Fail(page.shot + ": " + error);
        }
        // Division rounds down, so multiplying back exposes a remainder: a shot 1000 wide for a
        // page of 400 gives 2, and 800 is not 1000. Testing the height with the same factor also
        // refuses a different shape. A shot of exactly the page's size passes with factor 1.
        const int factor = shot.width / sheet.width;
        if (factor < 1 || shot.width != factor * sheet.width ||
            shot.height != factor * sheet.height) {
            return Fail(page.shot + " is " + std::to_string(shot.width) + "x" +
                        std::to_string(shot.height) + ", not a whole multiple of the page's " +
                        std::to_string(sheet.width) + "x" + std::to_string(sheet.height));
        }
        Trickfield::PageCanvas canvas = Trickfield::PageCanvas::FromPicture(shot);
        // Marks are given in page pixels but drawn on the larger shot, so the factor goes along as
        // their scale.
        for (const Trickfield::GestureMark& mark : page.marks) {
            mark.Draw(canvas, colours, static_cast<float>(factor));
        }
        // The border comes after the marks, so it covers any that reach the page's rim.
        if (sheet.frameWidth > 0.0f) {
            const float inset = sheet.frameWidth * static_cast<float>(factor);
            const glm::vec2 size(static_cast<float>(shot.width), static_cast<float>(shot.height));
            // An outline straddles its line, so the box is pulled in by half the width to bring
            // its outer edge onto the picture's. For a shot 1200 wide and an inset of 24, the half
            // size is 588, and 12 more reaches 600.
            canvas.Paint(Trickfield::Shapes::BoxOutline(size * 0.5f, size * 0.5f - inset * 0.5f,
                                                        0.0f, inset, 0.0f),
                         {0.0f, 0.0f}, size, frame);
        }
        // The factor divides both sides exactly, so no pixels are dropped and the result has the
        // page's own size.
        const engine::DecodedPicture drawn = canvas.Shrunk(factor).ToPicture();
        engine::FramePixels frame{drawn.width, drawn.height, drawn.rgba};
        if (!engine::WritePng(out / (page.file + ".png"), frame, log)) {
            return Fail("cannot write " + page.file);
        }
        std::cout << "drew " << page.file << " from " << page.shot << "\n";
    }
    return 0;
}
