/*
 * Walks the arguments with one index that all the readers share. Next steps to an option,
 * ReadCommon tries the options every app takes, and Value moves the index onto the option's value
 * so that the following Next lands behind it. Next must have returned true before arg() is used,
 * as arg() does not check the index. The arguments and the error string are held by reference and
 * must outlive the reader.
 */
#include "app/script/AppOptions.h"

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
    } else if (option == "--data-dir") {
        const std::string* dir = Value();
        if (dir == nullptr) {
            return Read::Failed;
        }
        // An empty dataDir already stands for the user's data folder, so an empty value given on
        // purpose would pass for no option at all.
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

}  // namespace sim
