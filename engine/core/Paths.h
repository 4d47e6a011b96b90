#pragma once

#include <filesystem>

namespace engine {

// Where the game finds its authored content and keeps the player's files.
class Paths {
public:
    // HOOFSTRIDE_ASSETS when set (tests and the simulator point it at a checkout), otherwise
    // the assets folder the build was configured with.
    static std::filesystem::path AssetsFolder();

    // Content the build puts together beside the authored assets, such as the font copied from
    // its system package: HOOFSTRIDE_BUNDLE when set, otherwise the bundle folder of the build.
    static std::filesystem::path BundleFolder();

    // HOOFSTRIDE_DATA_DIR when set, otherwise the XDG data home ($XDG_DATA_HOME/hoofstride,
    // then $HOME/.local/share/hoofstride). With none of these usable the folder is
    // "hoofstride-data" relative to the working directory.
    static std::filesystem::path DefaultDataFolder();
};

}  // namespace engine
