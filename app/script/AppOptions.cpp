#include "app/script/AppOptions.h"

#include <array>
#include <cmath>
#include <cstdlib>

namespace sim {

OptionReader::OptionReader(const std::vector<std::string>& args, std::string& error)
    : args_(args), error_(error) {}

bool OptionReader::Next() {
    // The first call stays at index 0, so an empty command line gives false at once.
    if (started_) {
        ++index_;
    }
    started_ = true;
    return index_ < args_.size();
}

const std::string* OptionReader::Value() {
    // Whatever follows is taken as the value, even if it looks like an option: in "--script
    // --help" the script is named "--help".
    if (index_ + 1 >= args_.size()) {
        error_ = arg() + " needs a value";
        return nullptr;
    }
    return &args_[++index_];
}

OptionReader::Read OptionReader::ReadCommon(AppOptions& options) {
    const std::string option = arg();
    if (option == "--help" || option == "-h") {
        options.help = true;
    } else if (option == "--skip-splash") {
        options.skipSplash = true;
    } else if (option == "--full-store") {
        options.fullStore = true;
    } else if (option == "--verbose") {
        options.verbose = true;
    } else if (option == "--safe-area") {
        const std::string* text = Value();
        if (text == nullptr) {
            return Read::Failed;
        }
        const auto insets = ParseSafeArea(*text);
        if (!insets) {
            error_ = "--safe-area needs TOP,RIGHT,BOTTOM,LEFT in pixels (e.g. 141,0,102,0), not '" +
                     *text + "'";
            return Read::Failed;
        }
        options.safeArea = *insets;
    } else if (option == "--data-dir") {
        const std::string* dir = Value();
        if (dir == nullptr) {
            return Read::Failed;
        }
        if (dir->empty()) {
            error_ = "--data-dir needs a folder";
            return Read::Failed;
        }
        options.dataDir = *dir;
    } else if (option == "--script") {
        const std::string* file = Value();
        if (file == nullptr) {
            return Read::Failed;
        }
        options.script = *file;
    } else if (option == "--catalogue") {
        const std::string* file = Value();
        if (file == nullptr) {
            return Read::Failed;
        }
        options.catalogue = *file;
    } else {
        return Read::NotCommon;
    }
    return Read::Done;
}

std::optional<ScreenSize> OptionReader::Screen() {
    const std::string* text = Value();
    if (text == nullptr) {
        return std::nullopt;
    }
    auto screen = ScreenSize::Parse(*text);
    if (!screen) {
        error_ = "--screen needs WxH@DPI (e.g. 1080x1920@440), not '" + *text + "'";
    }
    return screen;
}

std::optional<engine::ScreenInsets> OptionReader::ParseSafeArea(const std::string& text) {
    std::array<float, 4> values{};
    std::size_t start = 0;
    for (std::size_t i = 0; i < values.size(); ++i) {
        const std::size_t end = i + 1 < values.size() ? text.find(',', start) : text.size();
        if (end == std::string::npos || end == start) {
            return std::nullopt;
        }
        const std::string part = text.substr(start, end - start);
        char* stop = nullptr;
        const float value = std::strtof(part.c_str(), &stop);
        if (stop != part.c_str() + part.size() || !std::isfinite(value) || value < 0.0f) {
            return std::nullopt;
        }
        values[i] = value;
        start = end + 1;
    }
    return engine::ScreenInsets{values[0], values[1], values[2], values[3]};
}

}  // namespace sim
