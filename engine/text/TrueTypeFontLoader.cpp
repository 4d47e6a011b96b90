#include "engine/text/TrueTypeFontLoader.h"

namespace engine {

std::shared_ptr<TrueTypeFont> ResourceLoader<TrueTypeFont>::Read(const ResourceFile& file,
                                                                 Log& log) {
    return TrueTypeFont::FromBytes(file.name, file.bytes, log);
}

}  // namespace engine
