#pragma once

#include <memory>

#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/resources/Resources.h"
#include "engine/text/FontService.h"
#include "engine/text/TrueTypeFont.h"
#include "engine/text/TrueTypeFontLoader.h"

// The game's TrueType font, found where the game finds it (the build's bundle folder) and read
// once for the whole test program: building its atlas is the slow part of a load.
inline std::shared_ptr<const engine::TrueTypeFont> Quicksand() {
    static const std::shared_ptr<const engine::TrueTypeFont> font = [] {
        engine::Log log;
        engine::Resources resources(engine::Paths::AssetsFolder(), log,
                                    engine::Paths::BundleFolder());
        return std::shared_ptr<const engine::TrueTypeFont>(resources.Load<engine::TrueTypeFont>(
            engine::FontService::kTrueTypeFontPath, engine::Resources::IfMissing::Warn));
    }();
    return font;
}
