/*
 * Joins the version and the build number into one text, "v" first and a dot between.
 */
#include "game/core/ConstantStorage.h"

namespace Trickfield {

std::string ConstantStorage::GiveMeAppVersion() {
    std::string version = "v";
    version += ANDROID_VERSION;
    version += '.';
    version += ANDROID_BUILD_NUMBER;
    return version;
}

}  // namespace Trickfield
