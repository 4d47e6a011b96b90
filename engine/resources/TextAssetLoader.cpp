/*
 * Copies the name and bytes of a found file into a TextAsset, refusing no content.
 */
#include "engine/resources/TextAssetLoader.h"

namespace engine {

std::shared_ptr<TextAsset> ResourceLoader<TextAsset>::Read(const ResourceFile& file, Log&) {
    auto asset = std::make_shared<TextAsset>();
    asset->name = file.name;
    asset->text = file.bytes;
    return asset;
}

}  // namespace engine
